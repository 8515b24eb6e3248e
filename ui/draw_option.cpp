/*
 * Composes the option window's image under the surface lock: the plain skin first, then a lit cell
 * over it for each set toggle and the chosen layout line, then a repaint request.
 */
#include "ui/draw_option.h"

#include "skin/cell_copies.h"
#include "ui/list_run.h"
#include "ui/mp3_gfx.h"
#include "ui/mp3_option.h"

void Draw_Option() {
  {
    std::lock_guard<std::mutex> hold(Surface_Lock());
    if (OptionImage == 0) return;
    Copy_Rect(OptionImage, 0, 0, OptionSkin, 0, 0, OptionWidth, OptionHeight, Copy_Plain);
    if (Settings.ExportOnlyFilename == True) Copy_Cell(OptionImage, Option_C, LitToggles[0]);
    if (Settings.SearchSubdirectory == True) Copy_Cell(OptionImage, Option_C, LitToggles[1]);
    const int16_t layout = Settings.OutputFormat;
    // A layout outside the lit lines lights nothing, so the array is never indexed out of range.
    if (layout >= 0 && layout < static_cast<int16_t>(LitLayouts.size()))
      Copy_Cell(OptionImage, E_Format, LitLayouts[layout]);
  }
  Refresh_Window(MP3_Option);
}
