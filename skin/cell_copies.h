#pragma once
// Where the two windows copy their lit, dimmed and animated parts from the
// picture cells: the one table that the program, the skin generator, its
// preview and the tests all read. Plain data, so that it builds with and
// without Qt.

#include <array>
#include <cstddef>
#include <cstdint>

/// A rectangle of a cell picture and where it goes in a window's image.
struct CellCopy {
  const char* Name;  ///< the window state it shows, e.g. "main-go2"
  const char* Skin;  ///< the window's picture at rest
  const char* Cell;  ///< the cell picture
  int16_t SourceX, SourceY, Width, Height;  ///< the rectangle, in the cell's pixels
  int16_t TargetX, TargetY;                 ///< its top-left corner, in the window's pixels
};

/// The title strip of the main window while another window is active.
constexpr CellCopy DimmedTitle{"main-inactive", "main.gif", "Main_NF.gif", 0, 0, 280, 30, 0, 0};

/// The go button's five frames, sharp to most blurred.
constexpr std::array<CellCopy, 5> GoFrames{{
    {"main-go0", "main.gif", "Go_Blur.gif", 0, 0, 130, 30, 77, 104},
    {"main-go1", "main.gif", "Go_Blur.gif", 0, 30, 130, 30, 77, 104},
    {"main-go2", "main.gif", "Go_Blur.gif", 0, 60, 130, 30, 77, 104},
    {"main-go3", "main.gif", "Go_Blur.gif", 0, 90, 130, 30, 77, 104},
    {"main-go4", "main.gif", "Go_Blur.gif", 0, 120, 130, 30, 77, 104},
}};

/// The lit menu entries: option, about, quit.
constexpr std::array<CellCopy, 3> LitMenu{{
    {"main-option", "main.gif", "Menu_C.gif", 0, 0, 75, 17, 184, 40},
    {"main-about", "main.gif", "Menu_C.gif", 0, 19, 75, 17, 184, 59},
    {"main-quit", "main.gif", "Menu_C.gif", 0, 38, 75, 17, 184, 78},
}};

/// The about panel, over the green status panel.
constexpr CellCopy AboutPanel{"main-panel", "main.gif", "Copyrights.gif", 0, 0, 258, 71, 11, 31};

/// The lit toggles: export only the file name, search subdirectories. The
/// second runs three rows past Option_C; those stay as the skin has them.
constexpr std::array<CellCopy, 2> LitToggles{{
    {"option-export", "option.gif", "Option_C.gif", 0, 0, 193, 38, 24, 238},
    {"option-subdir", "option.gif", "Option_C.gif", 0, 40, 193, 38, 24, 278},
}};

/// The lit layout lines, indexed by the layout they choose. Each ends at
/// column 351 of E_Format, past its 350 columns; line 4 also a row below it.
constexpr std::array<CellCopy, 5> LitLayouts{{
    {"option-layout0", "option.gif", "E_Format.gif", 168, 1, 184, 16, 253, 264},
    {"option-layout1", "option.gif", "E_Format.gif", 164, 17, 188, 16, 249, 280},
    {"option-layout2", "option.gif", "E_Format.gif", 137, 33, 215, 16, 222, 296},
    {"option-layout3", "option.gif", "E_Format.gif", 113, 49, 239, 16, 198, 312},
    {"option-layout4", "option.gif", "E_Format.gif", 0, 65, 355, 16, 85, 328},
}};

/// Every copy above, for what walks them all.
constexpr std::array<CellCopy, 17> AllCellCopies = [] {
  static_assert(1 + GoFrames.size() + LitMenu.size() + 1 + LitToggles.size() + LitLayouts.size() == 17);
  std::array<CellCopy, 17> all{};
  std::size_t n = 0;
  all[n++] = DimmedTitle;
  for (const CellCopy& c : GoFrames) all[n++] = c;
  for (const CellCopy& c : LitMenu) all[n++] = c;
  all[n++] = AboutPanel;
  for (const CellCopy& c : LitToggles) all[n++] = c;
  for (const CellCopy& c : LitLayouts) all[n++] = c;
  return all;
}();
