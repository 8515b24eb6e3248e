#include "platform/desktop/surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <memory>

#include "platform/desktop/surface_image.h"

namespace {

// Surfaces live in a fixed table so that the periodic thread can look one up
// while the interface thread creates another: the table never moves.
constexpr int MaxSurfaces = 64;
std::array<std::unique_ptr<QImage>, MaxSurfaces> Surfaces;  // slot id - 1; null: free
std::mutex DrawLock;

SurfaceId Keep(QImage image) {
  if (image.isNull()) return 0;
  for (int slot = 0; slot < MaxSurfaces; ++slot) {
    if (Surfaces[slot]) continue;
    Surfaces[slot] = std::make_unique<QImage>(std::move(image));
    return static_cast<SurfaceId>(slot + 1);
  }
  return 0;
}

// The status font: bitmap-crisp, because a line is drawn over itself once per
// typed character and antialiased edges would darken with every pass. The
// condensed face at 11 pixels keeps the longest line, with a seven-digit
// count, clear of the menu labels beside the panel; its 13-pixel cells fit
// the 15-pixel line pitch.
const QFont& Text_Font() {
  static const QFont font = [] {
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
  }();
  return font;
}

}  // namespace

QImage* Surface_Image(SurfaceId surface) {
  if (surface < 1 || surface > MaxSurfaces) return nullptr;
  return Surfaces[surface - 1].get();
}

SurfaceId Load_Picture(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  // Indexed pictures are flattened so that every copy works on plain RGB.
  return Keep(image.convertToFormat(QImage::Format_RGB32));
}

SurfaceId Create_Canvas(int width, int height, uint32_t rgb) {
  if (width <= 0 || height <= 0) return 0;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(rgb | 0xFF000000u));
  return Keep(std::move(image));
}

void Free_Surface(SurfaceId surface) {
  if (surface < 1 || surface > MaxSurfaces) return;
  std::lock_guard<std::mutex> hold(DrawLock);
  Surfaces[surface - 1].reset();
}

int Surface_Width(SurfaceId surface) {
  const QImage* image = Surface_Image(surface);
  return image ? image->width() : 0;
}

int Surface_Height(SurfaceId surface) {
  const QImage* image = Surface_Image(surface);
  return image ? image->height() : 0;
}

void Copy_Rect(SurfaceId target, int tx, int ty, SurfaceId source, int sx, int sy, int w,
               int h, CopyMode mode) {
  QImage* to = Surface_Image(target);
  const QImage* from_image = Surface_Image(source);
  if (!to || !from_image) return;
  // A copy of the source guards a copy within one surface; it costs nothing
  // otherwise, since the pixels are shared until written.
  const QImage from = *from_image;

  // Clip to the source picture, moving the target corner along, then to the target.
  int left = std::max({0, sx, sx + (0 - tx)});
  int top = std::max({0, sy, sy + (0 - ty)});
  int right = std::min({sx + w, from.width(), sx + (to->width() - tx)});
  int bottom = std::min({sy + h, from.height(), sy + (to->height() - ty)});
  if (left >= right || top >= bottom) return;

  const int count = right - left;
  for (int y = top; y < bottom; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(from.constScanLine(y)) + left;
    auto* out = reinterpret_cast<uint32_t*>(to->scanLine(y - sy + ty)) + (left - sx + tx);
    if (mode == Copy_And) {
      for (int i = 0; i < count; ++i) out[i] &= in[i];
    } else {
      std::copy(in, in + count, out);
    }
  }
}

void Fill_Surface(SurfaceId surface, uint32_t rgb) {
  if (QImage* image = Surface_Image(surface)) image->fill(QColor::fromRgb(rgb | 0xFF000000u));
}

void Draw_Text(SurfaceId surface, const std::u16string& text, int x, int y, uint32_t rgb) {
  QImage* image = Surface_Image(surface);
  if (!image || text.empty()) return;
  QPainter painter(image);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(Text_Font());
  painter.setPen(QColor::fromRgb(rgb | 0xFF000000u));
  const int ascent = QFontMetrics(Text_Font()).ascent();
  painter.drawText(QPoint(x, y + ascent),
                   QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

uint32_t Surface_Pixel(SurfaceId surface, int x, int y) {
  const QImage* image = Surface_Image(surface);
  if (!image || !image->valid(x, y)) return 0;
  return image->pixel(x, y) & 0xFFFFFFu;
}

std::mutex& Surface_Lock() { return DrawLock; }
