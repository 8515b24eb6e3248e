#pragma once
#include <array>
#include <cstdint>

/// The selection colours in force before the dark pair (0xRRGGBB):
/// element 0 the highlight, element 1 the highlight text.
extern std::array<uint32_t, 2> SavedHighlightColors;

/// Mode 1 saves the selection colours and sets the dark pair; mode 0 sets
/// the saved pair back; any other mode does nothing.
void Set_HighlightColors(int16_t mode);
