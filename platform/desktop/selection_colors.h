#pragma once
#include <cstdint>

// The colours of selected entries in the program's own lists. There are no
// desktop-wide selection colours here: the change holds for this process only
// and is gone with it.

enum SelectionElement : int16_t {
  Selection_Highlight = 13,      ///< ground of a selected entry
  Selection_HighlightText = 14,  ///< text of a selected entry
};

/// The colour in force, 0xRRGGBB.
uint32_t Selection_Color(SelectionElement element);

/// Sets one element to rgb (0xRRGGBB) for every list of the program.
void Set_Selection_Color(SelectionElement element, uint32_t rgb);
