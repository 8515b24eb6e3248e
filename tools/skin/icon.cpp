#include "icon.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdint>
#include <fstream>
#include <vector>

#include "palette.h"

namespace icon {
namespace {

constexpr int kSide = 32;

// A fixed linear congruential sequence keeps the mottling the same on every run.
std::uint32_t seed = 0x2545F491u;
int Next(int range) {
  seed = seed * 1664525u + 1013904223u;
  return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
}

QImage Ground() {
  // Coarse blotches on a 5 x 5 lattice, smoothly interpolated, plus fine grain.
  constexpr int kLattice = 5;
  int blot[kLattice][kLattice];
  for (auto& row : blot)
    for (int& v : row) v = Next(34);
  QImage img(kSide, kSide, QImage::Format_RGB32);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double fx = x * (kLattice - 1) / double(kSide - 1), fy = y * (kLattice - 1) / double(kSide - 1);
      const int ix = std::min(static_cast<int>(fx), kLattice - 2), iy = std::min(static_cast<int>(fy), kLattice - 2);
      const double tx = fx - ix, ty = fy - iy;
      const double v = blot[iy][ix] * (1 - tx) * (1 - ty) + blot[iy][ix + 1] * tx * (1 - ty) +
                       blot[iy + 1][ix] * (1 - tx) * ty + blot[iy + 1][ix + 1] * tx * ty;
      const int g = 40 + static_cast<int>(v) + Next(11);
      img.setPixel(x, y, qRgb(g, g, g + 2));
    }
  return img;
}

QPainterPath Quaver() {
  QPainterPath note;
  // Head: an ellipse tilted up to the right.
  QPainterPath head;
  head.addEllipse(QPointF(0, 0), 7.2, 5.0);
  note.addPath(QTransform().translate(11.5, 23.5).rotate(-24).map(head));
  // Stem on the head's right, and a flag that sweeps down from its top.
  QPainterPath stem;
  stem.addRect(QRectF(15.6, 4.0, 3.6, 19.0));
  note = note.united(stem);
  QPainterPath flag;
  flag.moveTo(17.0, 4.0);
  flag.cubicTo(19.5, 9.5, 28.5, 10.0, 26.0, 20.5);
  flag.cubicTo(25.2, 15.5, 22.5, 13.2, 17.0, 12.5);
  flag.closeSubpath();
  return note.united(flag).simplified();
}

QImage Draw() {
  QImage img = Ground();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient fill(QPointF(6, 4), QPointF(24, 30));
  fill.setColorAt(0.0, QColor(120, 240, 96));
  fill.setColorAt(1.0, QColor(16, 150, 20));
  p.setPen(QPen(QColor(4, 30, 6), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(Quaver());
  // A glint on the head gives the emblem some volume.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 255, 200, 170));
  p.drawEllipse(QPointF(9.0, 21.8), 2.2, 1.2);
  p.end();
  return img;
}

void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// One icon image as the file stores it: a bitmap header of double height
// (colour rows, then the mask rows), the colour table, the colour pixels from
// the bottom row up, and an all-clear mask, since every pixel is opaque.
std::vector<std::uint8_t> Bitmap(const palette::Indexed& img, int bits) {
  const int colour_row = (kSide * bits + 31) / 32 * 4;
  const int mask_row = (kSide + 31) / 32 * 4;
  std::vector<std::uint8_t> out;
  Put(out, 40, 4);
  Put(out, kSide, 4);
  Put(out, kSide * 2, 4);
  Put(out, 1, 2);
  Put(out, static_cast<std::uint32_t>(bits), 2);
  Put(out, 0, 4);
  Put(out, static_cast<std::uint32_t>((colour_row + mask_row) * kSide), 4);
  Put(out, 0, 4);
  Put(out, 0, 4);
  Put(out, static_cast<std::uint32_t>(img.palette.size()), 4);
  Put(out, 0, 4);
  for (const palette::Rgb& c : img.palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  for (int y = kSide - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(colour_row), 0);
    for (int x = 0; x < kSide; ++x) {
      const std::uint8_t i = img.indices[static_cast<std::size_t>(y * kSide + x)];
      if (bits == 8) row[static_cast<std::size_t>(x)] = i;
      else row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 ? i : i << 4);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  out.insert(out.end(), static_cast<std::size_t>(mask_row * kSide), 0);
  return out;
}

}  // namespace

bool Write(const std::string& folder, std::string& reason) {
  seed = 0x2545F491u;
  const QImage art = Draw();
  const palette::Indexed full = palette::Reduce(art, 256, QImage());
  const palette::Indexed few = palette::Reduce(art, 16, QImage());
  const std::vector<std::uint8_t> images[2] = {Bitmap(few, 4), Bitmap(full, 8)};

  std::vector<std::uint8_t> ico;
  Put(ico, 0, 2);
  Put(ico, 1, 2);  // an icon, not a cursor
  Put(ico, 2, 2);
  std::uint32_t offset = 6 + 2 * 16;
  for (int i = 0; i < 2; ++i) {
    ico.push_back(kSide);
    ico.push_back(kSide);
    ico.push_back(i == 0 ? 16 : 0);  // colour count; 0 means 256 or more
    ico.push_back(0);
    Put(ico, 1, 2);
    Put(ico, i == 0 ? 4 : 8, 2);
    Put(ico, static_cast<std::uint32_t>(images[i].size()), 4);
    Put(ico, offset, 4);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) ico.insert(ico.end(), image.begin(), image.end());

  const std::string ico_path = folder + "/icon.ico";
  std::ofstream f(ico_path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
  if (!f) {
    reason = "cannot write " + ico_path;
    return false;
  }
  const std::string png_path = folder + "/icon32.png";
  if (!palette::Expand(full).save(QString::fromStdString(png_path), "PNG")) {
    reason = "cannot write " + png_path;
    return false;
  }
  return true;
}

}  // namespace icon
