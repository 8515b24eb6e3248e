#pragma once
// The two cells that light parts of the option window.

#include "picture.h"

namespace option_cells {

/// The two lit toggles (195 x 75): red lines at rows 0-37, blue at rows 40-74.
picture::Picture Option_C();

/// The five lit layout lines (350 x 80), line k in rows 16k to 16k + 15.
picture::Picture E_Format();

}  // namespace option_cells
