#pragma once
// Coverage masks: text and strokes rendered once as 0-255 coverage, cropped to
// the pixels they ink, so that every element can be placed by its exact
// inked extent and painted in any colour, lit or at rest, on any ground.

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QString>

namespace ink {

struct Mask {
  QImage alpha;      // Format_Grayscale8 coverage, cropped to the inked pixels
  int baseline = 0;  // row of alpha on which the text's baseline lies (for text masks)
};

/// The text as the font draws it, kerning included, cropped to its ink.
Mask Text(const QFont& font, const QString& text);

/// The text with its letters placed one by one so that the ink spans exactly `width`
/// pixels; the gaps between letters are equal, a space counts as `word_gap` gaps.
Mask Spaced(const QFont& font, const QString& text, int width, double word_gap);

/// The mask one pixel wider, each pixel also inked where its left neighbour is:
/// a heavier stroke for thin glyphs.
Mask Embolden(const Mask& mask);

/// A path stroked with round caps and joins of the given width, antialiased, cropped.
Mask Stroke(const QPainterPath& path, double pen_width);

/// A soft copy of mask grown by `rx` pixels left and right and `ry` above and below
/// (binomial blur), so a glow placed at at - (rx, ry) surrounds the mask placed at `at`.
Mask Glow(const Mask& mask, int rx, int ry);
inline Mask Glow(const Mask& mask, int radius) { return Glow(mask, radius, radius); }

/// The mask's pixels laid on the picture with their top-left at `at`: each pixel moves
/// from its colour towards `colour` by coverage * strength / 256.
void Stamp(QImage& picture, const Mask& mask, QPoint at, QRgb colour, int strength = 256);

/// Top-left point that centres the mask's ink in the rectangle.
QPoint Centred(const Mask& mask, const QRect& area);

}  // namespace ink
