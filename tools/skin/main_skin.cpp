#include "main_skin.h"

#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>

#include "fonts.h"
#include "frame.h"

namespace main_skin {
namespace {

// The panel's shading runs along the diagonal from its top-left to its
// bottom-right corner; the dark edge is a shadow that makes it sit in the frame.
constexpr QRgb kPanelLight = qRgb(24, 156, 18);
constexpr QRgb kPanelDark = qRgb(14, 100, 9);
constexpr QRgb kPanelEdge = qRgb(4, 46, 3);

constexpr QRgb kNameLit = qRgb(255, 255, 255);
constexpr QRgb kNameGlow = qRgb(120, 168, 255);
constexpr QRgb kNameDim = qRgb(50, 50, 50);
constexpr QRgb kMenuRest = qRgb(8, 74, 6);
constexpr QRgb kGoRest = qRgb(64, 64, 64);

// The names' glow spreads two pixels sideways but one up and down, so the
// capitals can take the strip's full height.
constexpr int kGlowX = 2, kGlowY = 1;
constexpr int kMenuIndent = 8;    // label start inside its area
constexpr int kMenuArrowEnd = 69;  // last column of the ">" inside its area
constexpr int kMenuBaseline = 12;  // baseline row inside the area

const char* const kMenuLabels[] = {"option", "about", "quit"};

// The menu's ">" drawn pixel by pixel: the font's own is blotted at this size.
ink::Mask Menu_Arrow() {
  constexpr int kRows = 7;
  QImage alpha(kRows / 2 + 1, kRows, QImage::Format_Grayscale8);
  alpha.fill(0);
  for (int y = 0; y < kRows; ++y) alpha.scanLine(y)[y <= kRows / 2 ? y : kRows - 1 - y] = 255;
  return ink::Mask{alpha, kRows};
}

int Lerp(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

// The go label: a heavy rounded "go?" drawn as strokes with round ends.
// Coordinates are the strokes' centre lines; `gap` spreads the letters.
QPainterPath Go_Path(double gap) {
  constexpr double top = 4.4, bottom = 14.3, bowl = 14.0;
  QPainterPath path;
  // g: a bowl with a stem on its right that drops and hooks back to the left.
  path.addEllipse(QRectF(0, top, bowl, bottom - top));
  path.moveTo(bowl, top + 0.5);
  path.lineTo(bowl, 16.6);
  path.cubicTo(bowl, 20.4, 3.0, 20.4, 1.6, 17.8);
  // o
  const double ox = bowl + gap;
  path.addEllipse(QRectF(ox, top, bowl, bottom - top));
  // ?: a hook over the top, a short neck and a dot on the baseline.
  const double qx = ox + bowl + gap;
  path.moveTo(qx, 5.0);
  path.cubicTo(qx, 0.6, qx + 11.0, 0.6, qx + 11.0, 5.0);
  path.cubicTo(qx + 11.0, 8.2, qx + 5.5, 7.8, qx + 5.5, 10.4);
  path.moveTo(qx + 5.5, 14.7);
  path.lineTo(qx + 5.5, 14.8);
  return path;
}

}  // namespace

ink::Mask Wide_Capitals(const QString& text, const QSize& box, double word_gap) {
  // Wide capitals fill a title strip without drifting apart; the largest size
  // whose ink, tail of the Q included, still fits the height.
  ink::Mask best;
  for (int px = 8; px <= 20; ++px) {
    QFont font = fonts::Get(fonts::Face::SansBold, px, true);
    font.setStretch(170);
    ink::Mask m = ink::Spaced(font, text, box.width(), word_gap);
    if (m.alpha.height() > box.height()) break;
    best = m;
  }
  return best;
}

QImage Ground() {
  QImage img = frame::Window(kSize.width(), kSize.height());
  const int right = kPanel.right(), bottom = kPanel.bottom();
  for (int y = kPanel.top(); y <= bottom; ++y)
    for (int x = kPanel.left(); x <= right; ++x) {
      if (x == right || y == bottom) {
        img.setPixel(x, y, kPanelEdge);
        continue;
      }
      const double t = (static_cast<double>(x - kPanel.left()) / (right - 1 - kPanel.left()) +
                        static_cast<double>(y - kPanel.top()) / (bottom - 1 - kPanel.top())) /
                       2.0;
      img.setPixel(x, y, qRgb(Lerp(qRed(kPanelLight), qRed(kPanelDark), t),
                              Lerp(qGreen(kPanelLight), qGreen(kPanelDark), t),
                              Lerp(qBlue(kPanelLight), qBlue(kPanelDark), t)));
    }
  return img;
}

void Draw_Name(QImage& picture, Name state) {
  const ink::Mask name = Wide_Capitals(QStringLiteral("QUAVERON"), kTitleInk.size() - 2 * QSize(kGlowX, kGlowY), 1.0);
  const QPoint at(kTitleInk.left() + kGlowX, kTitleInk.bottom() - kGlowY + 1 - name.alpha.height());
  if (state == Name::Dimmed) {
    ink::Stamp(picture, name, at, kNameDim);
    return;
  }
  ink::Stamp(picture, ink::Glow(name, kGlowX, kGlowY), at - QPoint(kGlowX, kGlowY), kNameGlow, 210);
  ink::Stamp(picture, name, at, kNameLit);
}

void Draw_Menu(QImage& picture, QPoint shift, QRgb colour) {
  const QFont font = fonts::Get(fonts::Face::Sans, 11, true);
  const ink::Mask arrow = Menu_Arrow();
  for (std::size_t k = 0; k < kMenuAt.size(); ++k) {
    const QPoint area = kMenuAt[k] + shift;
    const ink::Mask label = ink::Text(font, QString::fromLatin1(kMenuLabels[k]));
    ink::Stamp(picture, label, area + QPoint(kMenuIndent, kMenuBaseline - label.baseline), colour);
    ink::Stamp(picture, arrow,
               area + QPoint(kMenuArrowEnd + 1 - arrow.alpha.width(), kMenuBaseline - arrow.baseline), colour);
  }
}

ink::Mask Go_Label() {
  constexpr double kPen = 4.4;
  // Widen the letter gaps until the inked width is exactly the label's.
  double gap = 10;
  ink::Mask mask = ink::Stroke(Go_Path(gap), kPen);
  for (int i = 0; i < 8 && mask.alpha.width() != kGoInk.width(); ++i) {
    gap += (kGoInk.width() - mask.alpha.width()) / 2.0;
    mask = ink::Stroke(Go_Path(gap), kPen);
  }
  return mask;
}

picture::Picture Draw() {
  QImage img = Ground();
  Draw_Menu(img, QPoint(0, 0), kMenuRest);
  const QImage flat = img.copy();
  Draw_Name(img, Name::Lit);
  ink::Stamp(img, Go_Label(), kGoInk.topLeft(), kGoRest);
  return picture::Picture{"main.gif", img, flat, 256};
}

}  // namespace main_skin
