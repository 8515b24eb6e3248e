#include "frame.h"

#include <array>

namespace frame {
namespace {

// Bands from the outer edge inwards. The top and left catch the light; the
// right and bottom are in shade, so the window reads as raised.
constexpr std::array<int, 4> kLit = {156, 112, 66, 30};
constexpr std::array<int, 2> kShade = {92, 38};

}  // namespace

QImage Window(int width, int height) {
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(qRgb(0, 0, 0));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Depth into each band as a fraction of that band's thickness; the band
      // the pixel is least deep in wins, the lit side on ties, which mitres
      // the corners along their diagonals.
      const int right = width - 1 - x, bottom = height - 1 - y;
      const double lit_depth = std::min(x, y) / 4.0;
      const double shade_depth = std::min(right, bottom) / 2.0;
      if (lit_depth < 1.0 && lit_depth <= shade_depth) {
        const int v = kLit[static_cast<std::size_t>(std::min(x, y))];
        img.setPixel(x, y, qRgb(v, v, v));
      } else if (shade_depth < 1.0) {
        const int v = kShade[static_cast<std::size_t>(std::min(right, bottom))];
        img.setPixel(x, y, qRgb(v, v, v));
      }
    }
  return img;
}

}  // namespace frame
