/*
 * Swaps the desktop's selection colours for a dark pair and back, keeping the earlier pair in
 * SavedHighlightColors between the two calls.
 */
#include "ui/highlight_colors.h"

#include "platform/desktop/selection_colors.h"

std::array<uint32_t, 2> SavedHighlightColors{};

namespace {
constexpr uint32_t DarkHighlight = 0x202020;      // RGB(32, 32, 32)
constexpr uint32_t DarkHighlightText = 0x606060;  // RGB(96, 96, 96)
}  // namespace

void Set_HighlightColors(int16_t mode) {
  // Each mode 1 overwrites the saved pair with the colours then in force, so a second mode 1
  // before mode 0 saves the dark pair.
  if (mode == 1) {
    SavedHighlightColors[0] = Selection_Color(Selection_Highlight);
    SavedHighlightColors[1] = Selection_Color(Selection_HighlightText);
    Set_Selection_Color(Selection_Highlight, DarkHighlight);
    Set_Selection_Color(Selection_HighlightText, DarkHighlightText);
  } else if (mode == 0) {
    Set_Selection_Color(Selection_Highlight, SavedHighlightColors[0]);
    Set_Selection_Color(Selection_HighlightText, SavedHighlightColors[1]);
  }
}
