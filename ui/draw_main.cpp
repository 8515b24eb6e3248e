#include "ui/draw_main.h"

#include <array>

#include "skin/cell_copies.h"
#include "ui/about_version.h"
#include "ui/hit_regions.h"
#include "ui/list_run.h"
#include "ui/mp3_gfx.h"
#include "ui/mp3_main.h"
#include "ui/status_display.h"

namespace {

// The status canvas's shown part, ANDed over the green panel, not copied.
constexpr int PanelX = 15, PanelY = 32, PanelWidth = 254, PanelHeight = 70;

// The go button's frames run sharp to most blurred and back.
constexpr std::array<uint16_t, 8> GoFrameOfStep{0, 1, 2, 3, 4, 3, 2, 1};

struct MenuEntry {
  const HitRect* Region;  ///< where the pointer lights it
  const CellCopy& Lit;    ///< its lit label in Menu_C
};

const std::array<MenuEntry, 3> MenuEntries{{
    {&OptionMenuRect, LitMenu[0]},
    {&AboutMenuRect, LitMenu[1]},
    {&QuitMenuRect, LitMenu[2]},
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
      const uint16_t step = static_cast<uint16_t>(BlurFrame.load()) % GoFrameOfStep.size();
      Copy_Cell(MainImage, Go_Blur, GoFrames[GoFrameOfStep[step]]);
    }
    // While the job waits on reads, the quit entry lights and acts: a share
    // that stops answering must not keep the program from ending.
    const bool quit_may_light = may_light || (active == True && waiting == True);
    for (const MenuEntry& entry : MenuEntries) {
      const bool lights = entry.Region == &QuitMenuRect ? quit_may_light : may_light;
      if (lights && In_Rect(x, y, *entry.Region) == True) Copy_Cell(MainImage, Menu_C, entry.Lit);
    }
    Copy_Rect(MainImage, PanelX, PanelY, TextBuf, 0, 0, PanelWidth, PanelHeight, Copy_And);
    if (about == True && busy == False) {
      Copy_Cell(MainImage, Copyrights, AboutPanel);
      Copy_Rect(MainImage, AboutVersionX, AboutVersionY, AboutVersionText, 0, 0, AboutVersionWidth,
                AboutVersionHeight, Copy_And);
    }
  }
  Refresh_Window(MP3_Main);
}
