#include <array>

#include "list/off_interface.h"
#include "list/settings.h"
#include "ui/cell_copy.h"
#include "ui/hit_regions.h"
#include "ui/interface_state.h"
#include "ui/mp3_gfx.h"
#include "ui/mp3_main.h"
#include "ui/status_display.h"

namespace {

constexpr CellCopy DimmedTitle{0, 0, 280, 30, 0, 0};
constexpr CellCopy AboutPanel{0, 0, 258, 71, 11, 31};
constexpr CellCopy StatusPanel{0, 0, 254, 70, 15, 32};  // ANDed, not copied

// The go button's frames run sharp to most blurred and back.
constexpr std::array<int16_t, 8> GoFrameRow{0, 30, 60, 90, 120, 90, 60, 30};
constexpr int16_t GoWidth = 130, GoHeight = 30, GoX = 77, GoY = 104;

struct MenuEntry {
  const HitRect* Region;  ///< where the pointer lights it
  CellCopy Lit;           ///< its lit label in Menu_C
};

const std::array<MenuEntry, 3> MenuEntries{{
    {&OptionMenuRect, {0, 0, 75, 17, 184, 40}},
    {&AboutMenuRect, {0, 19, 75, 17, 184, 59}},
    {&QuitMenuRect, {0, 38, 75, 17, 184, 78}},
}};

}  // namespace

void Draw_Main() {
  {
    std::lock_guard<std::mutex> hold(Surface_Lock());
    if (MainImage == 0) return;
    // One reading of the state per composition, so a frame never mixes two.
    const Flag active = MainActive;
    const Flag busy = Busy;
    const Flag waiting = WaitingOnReads;
    const Flag about = AboutShown;
    const int16_t x = PointerX;
    const int16_t y = PointerY;
    const bool may_light = active == True && busy == False;

    Copy_Rect(MainImage, 0, 0, MainSkin, 0, 0, Surface_Width(MainImage),
              Surface_Height(MainImage), Copy_Plain);
    if (active == False) Copy_Cell(MainImage, Main_NF, DimmedTitle);
    if (may_light && In_Rect(x, y, GoRect) == True) {
      const int16_t row = GoFrameRow[static_cast<uint16_t>(BlurFrame.load()) % GoFrameRow.size()];
      Copy_Cell(MainImage, Go_Blur, CellCopy{0, row, GoWidth, GoHeight, GoX, GoY});
    }
    // While the job waits on reads, the quit entry lights and acts: a share
    // that stops answering must not keep the program from ending.
    const bool quit_may_light = may_light || (active == True && waiting == True);
    for (const MenuEntry& entry : MenuEntries) {
      const bool lights = entry.Region == &QuitMenuRect ? quit_may_light : may_light;
      if (lights && In_Rect(x, y, *entry.Region) == True) Copy_Cell(MainImage, Menu_C, entry.Lit);
    }
    Copy_Cell(MainImage, TextBuf, StatusPanel, Copy_And);
    if (about == True && busy == False) Copy_Cell(MainImage, Copyrights, AboutPanel);
  }
  Refresh_Window(MP3_Main);
}
