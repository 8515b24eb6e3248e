#pragma once
#include <cstdint>

#include "platform/desktop/surface.h"

/// A rectangle of a picture cell and where it goes in a window's image.
struct CellCopy {
  int16_t SourceX, SourceY, Width, Height;
  int16_t TargetX, TargetY;
};

/// Copies the cell rectangle onto target (a window's image).
inline void Copy_Cell(SurfaceId target, SurfaceId cell, const CellCopy& c,
                      CopyMode mode = Copy_Plain) {
  Copy_Rect(target, c.TargetX, c.TargetY, cell, c.SourceX, c.SourceY, c.Width, c.Height, mode);
}
