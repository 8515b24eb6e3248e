// The rectangle copy: plain and AND, clipped to both pictures.
#include <gtest/gtest.h>

#include "platform/desktop/surface.h"
#include "platform/desktop/surface_image.h"

namespace {

// Fill of the target; its low byte 0xF0 differs from the 0x33 of every source value, so an
// untouched pixel never matches a copied one.
constexpr uint32_t Ground = 0xF0F0F0;

// Source pixel (x, y) of the 4 x 3 fixture: distinct in every position.
uint32_t Source_Value(int x, int y) { return 0x0F0000u * (x + 1) + 0x000F00u * (y + 1) + 0x33; }

struct CopyCase {
  const char* Name;
  int Tx, Ty, Sx, Sy, W, H;
  CopyMode Mode;
};

TEST(CopyRect, CopiesOnlyWhatLiesInBothPictures) {
  const CopyCase cases[] = {
      {"inside", 1, 1, 1, 0, 2, 2, Copy_Plain},
      {"source reaching past right and bottom", 0, 0, 2, 1, 5, 5, Copy_Plain},
      {"source starting left of and above the picture", 2, 2, -1, -2, 3, 4, Copy_Plain},
      {"target reaching past its picture", 4, 3, 0, 0, 4, 3, Copy_Plain},
      {"target starting outside", -2, -1, 0, 0, 4, 3, Copy_Plain},
      {"nothing in common", 0, 0, 4, 0, 2, 2, Copy_Plain},
      {"and, reaching past the source", 1, 1, 1, 1, 6, 6, Copy_And},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const SurfaceId source = Create_Canvas(4, 3, 0);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) Surface_Image(source)->setPixel(x, y, 0xFF000000u | Source_Value(x, y));
    const SurfaceId target = Create_Canvas(6, 5, Ground);
    Copy_Rect(target, c.Tx, c.Ty, source, c.Sx, c.Sy, c.W, c.H, c.Mode);

    for (int ty = 0; ty < 5; ++ty)
      for (int tx = 0; tx < 6; ++tx) {
        // Each target pixel maps back to the source pixel the copy would read, and changes only if
        // it lies in the requested rectangle and that source pixel exists; in the third case
        // target (3,4) reads source (0,0), while target (2,2) maps to (-1,-2) and stays Ground.
        const int sx = tx - c.Tx + c.Sx;
        const int sy = ty - c.Ty + c.Sy;
        const bool in_rect = tx >= c.Tx && tx < c.Tx + c.W && ty >= c.Ty && ty < c.Ty + c.H;
        const bool in_source = sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
        uint32_t want = Ground;
        if (in_rect && in_source)
          want = c.Mode == Copy_And ? (Source_Value(sx, sy) & Ground) : Source_Value(sx, sy);
        ASSERT_EQ(Surface_Pixel(target, tx, ty), want) << "target " << tx << "," << ty;
      }
    // Freed each round so every case starts from fresh pictures.
    Free_Surface(source);
    Free_Surface(target);
  }
}

}  // namespace
