#pragma once
// The four cells that light, dim or cover parts of the main window.

#include "picture.h"

namespace main_cells {

/// The title strip (280 x 30) with the product name dimmed, for the inactive window.
picture::Picture Main_NF();

/// The three lit menu entries (75 x 55): the panel under the menu with black labels.
picture::Picture Menu_C();

/// The five go frames (130 x 150), white on black, from sharp to most smeared.
picture::Picture Go_Blur();

/// The about panel (258 x 71) that covers the green panel.
picture::Picture Copyrights();

}  // namespace main_cells
