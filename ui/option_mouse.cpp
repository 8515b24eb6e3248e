#include "ui/option_mouse.h"

#include <array>

#include "platform/desktop/sound.h"
#include "ui/draw_option.h"
#include "ui/hit_regions.h"
#include "ui/list_run.h"
#include "ui/mp3_option.h"
#include "ui/option_controls.h"
#include "ui/settings_file.h"
#include "ui/shrink.h"

namespace {

struct Toggle {
  const HitRect* Region;
  Flag* Setting;
};

const std::array<Toggle, 2> Toggles{{
    {&ExportToggleRect, &Settings.ExportOnlyFilename},
    {&SubdirToggleRect, &Settings.SearchSubdirectory},
}};

bool Under_Pointer(const HitRect& region) { return In_Rect(PointerX, PointerY, region) == True; }

}  // namespace

void Close_Option() {
  // The lists' folders count only from here on: the job reads these two.
  Settings.Mp3Folder = Folder_Setting(MP3_Dir);
  Settings.ListFolder = Folder_Setting(List_Dir);
  Shrink_Window(MP3_Option);
  Hide_Window(MP3_Option);  // ends the main window's modal show
}

void Option_MouseDown(int16_t, int16_t, double, double) {
  if (Under_Pointer(OptionTitleRect)) Start_Window_Drag(MP3_Option);
}

// Each test stands on its own; the regions do not overlap, so one release
// acts at most once, and every release redraws.
void Option_MouseUp(int16_t, int16_t, double, double) {
  for (const Toggle& toggle : Toggles) {
    if (!Under_Pointer(*toggle.Region)) continue;
    *toggle.Setting = *toggle.Setting == True ? False : True;
    Play_Sound("ring01.wav");
  }
  for (int16_t k = 0; k < static_cast<int16_t>(FormatRects.size()); ++k) {
    if (!Under_Pointer(FormatRects[k])) continue;
    Settings.OutputFormat = k;
    Play_Sound("ring02.wav");
  }
  Keep_Settings();  // writes only what changed
  if (Under_Pointer(CloseRect)) Close_Option();
  Draw_Option();
}
