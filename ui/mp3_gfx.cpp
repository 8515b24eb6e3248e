/*
 * Loads the six skin pictures used as cells into the shared surface handles and frees them again.
 * Load and unload both walk one table, so they always cover the same cells. Copy_Cell pastes one
 * cell rectangle onto a window image.
 */
#include "ui/mp3_gfx.h"

#include <array>

#include "ui/skin_files.h"

SurfaceId Main_NF = 0;
SurfaceId Go_Blur = 0;
SurfaceId Menu_C = 0;
SurfaceId Copyrights = 0;
SurfaceId Option_C = 0;
SurfaceId E_Format = 0;

namespace {

struct CellFile {
  SurfaceId* Cell;   ///< the cell the picture is loaded into
  const char* File;  ///< the picture's name in the skin
};

const std::array<CellFile, 6> Cells{{
    {&Main_NF, "Main_NF.gif"},
    {&Go_Blur, "Go_Blur.gif"},
    {&Menu_C, "Menu_C.gif"},
    {&Copyrights, "Copyrights.gif"},
    {&Option_C, "Option_C.gif"},
    {&E_Format, "E_Format.gif"},
}};

}  // namespace

void Load_MP3_GFX() {
  for (const CellFile& cell : Cells) *cell.Cell = Load_Picture(Skin_Path(cell.File));
}

void Unload_MP3_GFX() {
  for (const CellFile& cell : Cells) {
    // Each handle is zeroed after freeing, the same value a picture that failed to load leaves.
    Free_Surface(*cell.Cell);
    *cell.Cell = 0;
  }
}

void Copy_Cell(SurfaceId target, SurfaceId cell, const CellCopy& copy) {
  Copy_Rect(target, copy.TargetX, copy.TargetY, cell, copy.SourceX, copy.SourceY, copy.Width, copy.Height,
            Copy_Plain);
}
