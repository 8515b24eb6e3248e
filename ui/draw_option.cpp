#include <array>

#include "list/settings.h"
#include "ui/cell_copy.h"
#include "ui/mp3_gfx.h"
#include "ui/mp3_option.h"

namespace {

constexpr CellCopy LitExport{0, 0, 193, 38, 24, 238};
// Runs three rows past Option_C; those stay as the skin has them.
constexpr CellCopy LitSubdir{0, 40, 193, 38, 24, 278};

// Lit layout line k, indexed by OutputFormat. Each ends at column 351 of
// E_Format, past its 350 columns; line 4 also a row below it.
constexpr std::array<CellCopy, 5> LitFormat{{
    {168, 1, 184, 16, 253, 264},
    {164, 17, 188, 16, 249, 280},
    {137, 33, 215, 16, 222, 296},
    {113, 49, 239, 16, 198, 312},
    {0, 65, 355, 16, 85, 328},
}};

}  // namespace

void Draw_Option() {
  {
    std::lock_guard<std::mutex> hold(Surface_Lock());
    if (OptionImage == 0) return;
    Copy_Rect(OptionImage, 0, 0, OptionSkin, 0, 0, OptionWidth, OptionHeight, Copy_Plain);
    if (ExportOnlyFilename == True) Copy_Cell(OptionImage, Option_C, LitExport);
    if (SearchSubdirectory == True) Copy_Cell(OptionImage, Option_C, LitSubdir);
    if (OutputFormat >= 0 && OutputFormat < static_cast<int16_t>(LitFormat.size()))
      Copy_Cell(OptionImage, E_Format, LitFormat[OutputFormat]);
  }
  Refresh_Window(MP3_Option);
}
