#pragma once
#include "platform/desktop/surface.h"
#include "skin/cell_copies.h"

// MP3_GFX: the never-shown holder of the picture cells from which the
// windows copy their lit, dimmed and animated parts.

extern SurfaceId Main_NF;     ///< 280 x 30: the dimmed title strip
extern SurfaceId Go_Blur;     ///< 130 x 150: five go-button frames, 30 rows each
extern SurfaceId Menu_C;      ///< 75 x 55: the lit menu entries at rows 0, 19, 38
extern SurfaceId Copyrights;  ///< 258 x 71: the about panel
extern SurfaceId Option_C;    ///< 195 x 75: the two lit toggles
extern SurfaceId E_Format;    ///< 350 x 80: the five lit layout lines

/// Loads the six cells; a picture that cannot be read leaves its cell 0,
/// and copies from it draw nothing.
void Load_MP3_GFX();

/// Releases the six cells.
void Unload_MP3_GFX();

/// Copies the copy's cell rectangle from cell onto target (a window's image).
void Copy_Cell(SurfaceId target, SurfaceId cell, const CellCopy& copy);
