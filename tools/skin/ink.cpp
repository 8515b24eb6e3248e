/*
 * Turns text and paths into 8-bit coverage masks and lays them on RGB pictures. Text is drawn
 * white on a black Grayscale8 canvas with its baseline at a fixed row. Crop then trims the canvas
 * to the pixels Ink_Bounds finds inked and turns that fixed row into a row of the trimmed mask.
 * Embolden and Glow build new masks from a mask and carry its baseline along. Stamp blends any
 * mask into a picture, and Centred picks where it goes.
 */
#include "ink.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ink {
namespace {

// Text canvases are drawn with the baseline at this row and then cropped.
constexpr int kCanvasBaseline = 64;

QImage Blank(int w, int h) {
  QImage img(w, h, QImage::Format_Grayscale8);
  img.fill(0);
  return img;
}

// Starts with an inverted box so the first inked pixel sets all four edges; if x1 is still -1,
// nothing was inked and a null rectangle comes back.
QRect Ink_Bounds(const QImage& alpha) {
  int x0 = alpha.width(), y0 = alpha.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < alpha.height(); ++y) {
    const uchar* row = alpha.constScanLine(y);
    for (int x = 0; x < alpha.width(); ++x)
      if (row[x]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return QRect();
  return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Grey text on a grey canvas gives coverage directly; crisp fonts give 0 or 255.
QImage Canvas_Text(const QFont& font, const QString& text, int* baseline) {
  // Room for two pixel-widths per character plus margins, so no glyph runs off the canvas; pixel
  // size 10 with "Go" gives 40 + 10 * 4 * 2 = 120 pixels.
  const int width = 40 + font.pixelSize() * (static_cast<int>(text.size()) + 2) * 2;
  QImage canvas = Blank(width, kCanvasBaseline * 2);
  QPainter p(&canvas);
  p.setFont(font);
  p.setPen(QColor(255, 255, 255));
  p.drawText(QPoint(20, kCanvasBaseline), text);
  p.end();
  *baseline = kCanvasBaseline;
  return canvas;
}

Mask Crop(const QImage& alpha, int baseline) {
  const QRect box = Ink_Bounds(alpha);
  // Text with no ink, such as a lone space, gives an empty 0 x 0 mask with baseline 0.
  if (box.isNull()) return Mask{Blank(0, 0), 0};
  // The baseline becomes a row of the cropped image: with ink starting at canvas row 55, a
  // baseline at 64 lands on row 9.
  return Mask{alpha.copy(box), baseline - box.top()};
}

}  // namespace

Mask Text(const QFont& font, const QString& text) {
  int baseline = 0;
  const QImage canvas = Canvas_Text(font, text, &baseline);
  return Crop(canvas, baseline);
}

Mask Spaced(const QFont& font, const QString& text, int width, double word_gap) {
  // Each letter keeps its height against the common baseline; only its
  // horizontal extent is cropped, so small kana and descenders stay in place.
  struct Letter {
    QImage alpha;     // full canvas height, cropped left and right
    double gap_before;  // weight of the gap in front of it
  };
  std::vector<Letter> letters;
  double pending = 0;
  int inked = 0;
  for (const QChar ch : text) {
    if (ch == QLatin1Char(' ')) {
      // A space makes the next gap word_gap units wide, since the 1 added below completes it.
      // Leading spaces vanish because the first letter's gap is forced to 0, and trailing spaces
      // are never used.
      pending += word_gap - 1;
      continue;
    }
    int baseline = 0;
    const QImage canvas = Canvas_Text(font, QString(ch), &baseline);
    const QRect box = Ink_Bounds(canvas);
    if (box.isNull()) continue;
    const QImage column = canvas.copy(box.left(), 0, box.width(), canvas.height());
    letters.push_back({column, letters.empty() ? 0.0 : 1.0 + pending});
    pending = 0;
    inked += box.width();
  }
  double weights = 0;
  for (const Letter& l : letters) weights += l.gap_before;
  // Spare width shared out per gap unit: three letters each 10 wide, "AB C", word_gap 3 and width
  // 100 give weights 1 + 3 = 4 and unit 70 / 4 = 17.5.
  const double unit = weights > 0 ? (width - inked) / weights : 0;
  QImage line = Blank(std::max(width, inked), kCanvasBaseline * 2);
  double cursor = 0;
  int x = 0;
  for (const Letter& l : letters) {
    cursor += l.gap_before * unit;
    // The fractional cursor is rounded once per letter, so rounding never adds up. In the example
    // B starts at 10 + 18 = 28 and C at 20 + 70 = 90, ending exactly at 100.
    const int left = x + static_cast<int>(std::lround(cursor));
    for (int y = 0; y < l.alpha.height(); ++y) {
      const uchar* src = l.alpha.constScanLine(y);
      uchar* dst = line.scanLine(y);
      // Taking the maximum keeps the stronger coverage where neighbouring letters overlap.
      for (int i = 0; i < l.alpha.width(); ++i) dst[left + i] = std::max(dst[left + i], src[i]);
    }
    x += l.alpha.width();
  }
  return Crop(line, kCanvasBaseline);
}

Mask Embolden(const Mask& mask) {
  QImage alpha = Blank(mask.alpha.width() + 1, mask.alpha.height());
  for (int y = 0; y < mask.alpha.height(); ++y) {
    const uchar* src = mask.alpha.constScanLine(y);
    uchar* dst = alpha.scanLine(y);
    for (int x = 0; x < mask.alpha.width(); ++x) {
      dst[x] = std::max(dst[x], src[x]);
      dst[x + 1] = std::max(dst[x + 1], src[x]);
    }
  }
  return Mask{alpha, mask.baseline};
}

Mask Stroke(const QPainterPath& path, double pen_width) {
  const QRectF box = path.boundingRect().adjusted(-pen_width, -pen_width, pen_width, pen_width);
  QImage canvas = Blank(static_cast<int>(std::ceil(box.right())) + 4, static_cast<int>(std::ceil(box.bottom())) + 4);
  QPainter p(&canvas);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(255, 255, 255), pen_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.end();
  // Drawn in the path's own coordinates from the canvas origin, so the baseline ends up as minus
  // the crop's top row, which is the row where the path's y = 0 lies.
  return Crop(canvas, 0);
}

std::vector<int> Binomial(int radius) {
  // The widest smooth weights that still reach exactly `radius` pixels.
  std::vector<int> kernel(static_cast<std::size_t>(2 * radius + 1), 1);
  // Builds row 2 * radius of Pascal's triangle in place. The trailing 1s already hold each row's
  // last entry, and walking k downwards reads only the previous row; radius 2 gives 1 4 6 4 1.
  for (int n = 1; n <= 2 * radius; ++n)
    for (int k = n - 1; k >= 1; --k) kernel[static_cast<std::size_t>(k)] += kernel[static_cast<std::size_t>(k - 1)];
  return kernel;
}

Mask Glow(const Mask& mask, int rx, int ry) {
  const std::vector<int> kx = Binomial(rx), ky = Binomial(ry);
  const int w = mask.alpha.width() + 2 * rx, h = mask.alpha.height() + 2 * ry;
  std::vector<long> wide(static_cast<std::size_t>(w * h), 0), out(static_cast<std::size_t>(w * h), 0);
  for (int y = 0; y < mask.alpha.height(); ++y)
    for (int x = 0; x < mask.alpha.width(); ++x) {
      const int v = mask.alpha.constScanLine(y)[x];
      // Horizontal pass: spreading over x..x+2rx shifts the result right by rx, and writing at row
      // y + ry shifts it down by ry.
      for (int k = 0; k <= 2 * rx; ++k)
        wide[static_cast<std::size_t>((y + ry) * w + x + k)] += v * kx[static_cast<std::size_t>(k)];
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const long v = wide[static_cast<std::size_t>(y * w + x)];
      if (!v) continue;
      for (int k = 0; k <= 2 * ry; ++k) {
        const int yy = y - ry + k;
        if (yy >= 0 && yy < h) out[static_cast<std::size_t>(yy * w + x)] += v * ky[static_cast<std::size_t>(k)];
      }
    }
  QImage alpha = Blank(w, h);
  // Starting at 1 avoids dividing by zero when the mask has no ink.
  long peak = 1;
  for (long v : out) peak = std::max(peak, v);
  // Normalised to the brightest point, so thin strokes glow as well as bold ones.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const long v = out[static_cast<std::size_t>(y * w + x)];
      // Values are rounded to 0-255 against the peak, and any nonzero sum is kept at 1 or more, so
      // the faint outer edge of the glow is never rounded away.
      alpha.scanLine(y)[x] = static_cast<uchar>(v == 0 ? 0 : std::max<long>(1, (v * 255 + peak / 2) / peak));
    }
  return Mask{alpha, mask.baseline + ry};
}

void Stamp(QImage& picture, const Mask& mask, QPoint at, QRgb colour, int strength) {
  for (int y = 0; y < mask.alpha.height(); ++y) {
    const int py = at.y() + y;
    if (py < 0 || py >= picture.height()) continue;
    for (int x = 0; x < mask.alpha.width(); ++x) {
      const int px = at.x() + x;
      if (px < 0 || px >= picture.width()) continue;
      // Strength 256 applies the coverage as it is; strength 90 on full coverage gives a = 89,
      // about a third of the way to the colour.
      const int a = mask.alpha.constScanLine(y)[x] * strength / 256;
      if (!a) continue;
      const QRgb bg = picture.pixel(px, py);
      // Rounded blend: background 0, colour 255 and a = 128 give (255 * 128 + 127) / 255 = 128.
      auto mix = [a](int from, int to) { return (from * (255 - a) + to * a + 127) / 255; };
      picture.setPixel(px, py, qRgb(mix(qRed(bg), qRed(colour)), mix(qGreen(bg), qGreen(colour)),
                                    mix(qBlue(bg), qBlue(colour))));
    }
  }
}

QPoint Centred(const Mask& mask, const QRect& area) {
  // Integer halving puts any odd leftover pixel on the right or below.
  return QPoint(area.left() + (area.width() - mask.alpha.width()) / 2,
                area.top() + (area.height() - mask.alpha.height()) / 2);
}

}  // namespace ink
