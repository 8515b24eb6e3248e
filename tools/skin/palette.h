#pragma once
// Reduction of a drawn picture to an indexed one with a colour table of a
// fixed size, keeping chosen colours exact so that a lit cell and its
// background agree pixel for pixel where they show the same ground.

#include <QImage>

#include <cstdint>
#include <vector>

namespace palette {

struct Rgb {
  std::uint8_t r = 0;  // red
  std::uint8_t g = 0;  // green
  std::uint8_t b = 0;  // blue
  bool operator==(const Rgb&) const = default;
};

struct Indexed {
  int width = 0;                      // pixels
  int height = 0;                     // pixels
  std::vector<Rgb> palette;           // exactly the colour table size, unused entries black
  std::vector<std::uint8_t> indices;  // width * height, row by row from the top
};

/// Reduces image to a table of `entries` colours (a power of two). Every colour that
/// also occurs in `keep` survives exactly; the others are merged by median cut and
/// each pixel takes its nearest table colour. Returns an empty palette when keep alone
/// holds more colours than fit.
Indexed Reduce(const QImage& image, int entries, const QImage& keep);

/// The picture that `indexed` shows, as RGB32.
QImage Expand(const Indexed& indexed);

}  // namespace palette
