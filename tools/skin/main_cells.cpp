#include "main_cells.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "fonts.h"
#include "ink.h"
#include "main_skin.h"

namespace main_cells {
namespace {

constexpr int kGoFrames = 5;
// How far each go frame's smear reaches to the left and to the right of the
// sharp label: it drifts a little more to the left, as if the word leaned back.
constexpr std::array<int, kGoFrames> kSmearLeft = {0, 2, 4, 6, 8};
constexpr std::array<int, kGoFrames> kSmearRight = {0, 2, 3, 5, 7};
// Faintest grey a smear may fade to: it is kept exact in the colour table, so
// the smear's reach never rounds away to black.
constexpr int kSmearFloor = 14;

constexpr QRgb kAmberLight = qRgb(236, 170, 48);
constexpr QRgb kAmberDark = qRgb(136, 76, 14);
constexpr std::array<QRgb, 2> kBevelLit = {qRgb(255, 222, 140), qRgb(248, 196, 92)};
constexpr std::array<QRgb, 2> kBevelShade = {qRgb(58, 30, 4), qRgb(108, 60, 12)};

int Lerp(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

// The sharp label with a one-pixel halo, as grey levels on a 130 x 30 frame.
std::vector<int> Sharp_Frame() {
  QImage frame(main_skin::kGoArea.size(), QImage::Format_RGB32);
  frame.fill(qRgb(0, 0, 0));
  const ink::Mask label = main_skin::Go_Label();
  const QPoint at = main_skin::kGoInk.topLeft() - main_skin::kGoArea.topLeft();
  ink::Stamp(frame, ink::Glow(label, 1), at - QPoint(1, 1), qRgb(255, 255, 255), 90);
  ink::Stamp(frame, label, at, qRgb(255, 255, 255));
  std::vector<int> grey;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) grey.push_back(qGreen(frame.pixel(x, y)));
  return grey;
}

// Frame k: every pixel gathers the sharp pixels that lie up to kSmearLeft[k]
// to its right and kSmearRight[k] to its left, weighted by a tent, so the word
// stretches sideways and softens; the reach never fades below kSmearFloor.
std::vector<int> Smeared(const std::vector<int>& sharp, int k) {
  const int w = main_skin::kGoArea.width(), h = main_skin::kGoArea.height();
  const int left = kSmearLeft[static_cast<std::size_t>(k)], right = kSmearRight[static_cast<std::size_t>(k)];
  std::vector<int> out(sharp.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double sum = 0, weights = 0;
      bool reached = false;
      for (int d = -right; d <= left; ++d) {
        const double wt = 1.0 - std::abs(d) / (std::max(left, right) + 1.0);
        const int sx = x + d;
        const int v = (sx >= 0 && sx < w) ? sharp[static_cast<std::size_t>(y * w + sx)] : 0;
        sum += wt * v;
        weights += wt;
        reached = reached || v > 0;
      }
      int v = static_cast<int>(std::lround(255.0 * std::pow(sum / weights / 255.0, 0.9)));
      if (reached) v = std::max(v, kSmearFloor);
      out[static_cast<std::size_t>(y * w + x)] = v;
    }
  return out;
}

}  // namespace

picture::Picture Main_NF() {
  QImage strip = main_skin::Ground().copy(0, 0, main_skin::kSize.width(), main_skin::kTitleRows);
  main_skin::Draw_Name(strip, main_skin::Name::Dimmed);
  return picture::Picture{"Main_NF.gif", strip, strip, 64};
}

picture::Picture Menu_C() {
  const QPoint origin = main_skin::kMenuAt[0];
  const int rows = main_skin::kMenuAt[2].y() + main_skin::kMenuArea.height() - origin.y();
  // The cells are cut from the panel right under the menu, so each lit entry
  // sits on exactly the green it replaces, and the two rows between cells too.
  QImage cells = main_skin::Ground().copy(QRect(origin, QSize(main_skin::kMenuArea.width(), rows)));
  main_skin::Draw_Menu(cells, -origin, qRgb(0, 0, 0));
  return picture::Picture{"Menu_C.gif", cells, cells, 64};
}

picture::Picture Go_Blur() {
  const int w = main_skin::kGoArea.width(), h = main_skin::kGoArea.height();
  QImage strip(w, h * kGoFrames, QImage::Format_RGB32);
  const std::vector<int> sharp = Sharp_Frame();
  for (int k = 0; k < kGoFrames; ++k) {
    const std::vector<int> frame = k == 0 ? sharp : Smeared(sharp, k);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int v = frame[static_cast<std::size_t>(y * w + x)];
        strip.setPixel(x, k * h + y, qRgb(v, v, v));
      }
  }
  QImage flat(2, 1, QImage::Format_RGB32);
  flat.setPixel(0, 0, qRgb(0, 0, 0));
  flat.setPixel(1, 0, qRgb(kSmearFloor, kSmearFloor, kSmearFloor));
  return picture::Picture{"Go_Blur.gif", strip, flat, 64};
}

picture::Picture Copyrights() {
  const QSize size = main_skin::kPanel.size();
  QImage panel(size, QImage::Format_RGB32);
  const int right = size.width() - 1, bottom = size.height() - 1;
  for (int y = 0; y <= bottom; ++y)
    for (int x = 0; x <= right; ++x) {
      // Two bevel rings round an amber field that browns towards the bottom right.
      const int lit = std::min(x, y), shade = std::min(right - x, bottom - y);
      if (shade < 2 && shade <= lit) {
        panel.setPixel(x, y, kBevelShade[static_cast<std::size_t>(shade)]);
      } else if (lit < 2) {
        panel.setPixel(x, y, kBevelLit[static_cast<std::size_t>(lit)]);
      } else {
        const double t = (static_cast<double>(x) / right + static_cast<double>(y) / bottom) / 2.0;
        panel.setPixel(x, y, qRgb(Lerp(qRed(kAmberLight), qRed(kAmberDark), t),
                                  Lerp(qGreen(kAmberLight), qGreen(kAmberDark), t),
                                  Lerp(qBlue(kAmberLight), qBlue(kAmberDark), t)));
      }
    }
  QImage flat(1, 5, QImage::Format_RGB32);
  for (int i = 0; i < 2; ++i) {
    flat.setPixel(0, i, kBevelLit[static_cast<std::size_t>(i)]);
    flat.setPixel(0, 2 + i, kBevelShade[static_cast<std::size_t>(i)]);
  }
  flat.setPixel(0, 4, qRgb(0, 0, 0));

  const ink::Mask name = main_skin::Wide_Capitals(QStringLiteral("QUAVERON"), QSize(150, 11), 1.0);
  const QFont small = fonts::Get(fonts::Face::Sans, 10, true);
  // The notice agrees with LICENSE: the same holder, and the licence named.
  const ink::Mask first = ink::Text(small, QString::fromUtf8("Copyright \u00A9" QUAVERON_COPYRIGHT));
  const ink::Mask second = ink::Text(small, QStringLiteral("Free software under the " QUAVERON_LICENSE " License."));
  const QRgb black = qRgb(0, 0, 0);
  // Baselines at rows 24, 45 and 58: the name stands apart, the notice as one block.
  ink::Stamp(panel, name, QPoint((size.width() - name.alpha.width()) / 2, 24 - name.baseline), black);
  ink::Stamp(panel, first, QPoint((size.width() - first.alpha.width()) / 2, 45 - first.baseline), black);
  ink::Stamp(panel, second, QPoint((size.width() - second.alpha.width()) / 2, 58 - second.baseline), black);
  return picture::Picture{"Copyrights.gif", panel, flat, 64};
}

}  // namespace main_cells
