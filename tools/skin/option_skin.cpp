#include "option_skin.h"

#include <QPainterPath>
#include <QString>

#include <algorithm>

#include "fonts.h"
#include "frame.h"
#include "ink.h"
#include "main_skin.h"

namespace option_skin {
namespace {

constexpr QRect kTitleInk{89, 16, 291, 13};  // "Listing option" with its glow
constexpr int kGlowX = 2, kGlowY = 1;  // as the main window's name
constexpr QRgb kTitle = qRgb(255, 255, 255);
constexpr QRgb kTitleGlow = qRgb(120, 168, 255);

// The double-line box. Each rectangle is the centre line of a line three
// pixels thick; the inner line runs eight pixels inside the outer one and is
// split in two by the divider, which so becomes a double line of its own.
constexpr QRect kOuterLine{QPoint(11, 46), QPoint(449, 359)};
constexpr QRect kUpperLine{QPoint(19, 54), QPoint(441, 223)};
constexpr QRect kLowerLine{QPoint(19, 231), QPoint(441, 351)};
// A line's three rows or columns, outside to inside: shaded, lit, shaded.
constexpr QRgb kLineEdge = qRgb(60, 60, 60);
constexpr QRgb kLineCore = qRgb(136, 136, 136);
constexpr int kHeadingClearance = 6;  // black between a heading and the broken line

struct Heading {
  const char* text;  // UTF-8
  QRect ink;         // where its glyphs stand
};
constexpr Heading kFolders{"ディレクトリ", QRect(QPoint(156, 43), QPoint(308, 56))};
constexpr Heading kOutput{"シュツリョク", QRect(QPoint(157, 219), QPoint(304, 232))};
constexpr QRgb kHeadingGreen = qRgb(0, 142, 0);

struct Caption {
  const char* text;
  QRect ink;
};
constexpr std::array<Caption, 2> kCaptions = {{
    {"MP3", QRect(QPoint(81, 71), QPoint(151, 82))},
    {"LIST", QRect(QPoint(300, 71), QPoint(379, 82))},
}};
constexpr QRgb kCaptionBlue = qRgb(74, 71, 247);

struct ToggleLook {
  const char* label;  // lower case, spread wide
  QRgb rest;          // the two lines at rest
  QRgb glow;          // the lit lines' halo
  QRgb core;          // the lit lines' hot centre
};
constexpr std::array<ToggleLook, 2> kToggles = {{
    {"export only filename", qRgb(118, 84, 54), qRgb(236, 28, 16), qRgb(255, 190, 170)},
    {"search subdirectory", qRgb(86, 98, 126), qRgb(32, 96, 255), qRgb(190, 226, 255)},
}};
// Inside a toggle's area: the two lines' rows and columns, the label's span.
constexpr std::array<int, 2> kToggleLineRows = {5, 29};
constexpr int kToggleLineLeft = 6, kToggleLineRight = 186;
constexpr QRect kToggleLabel{12, 12, 169, 11};
constexpr QRgb kToggleText = qRgb(196, 196, 196);

const char* const kLayouts[kLayoutLines] = {
    "Artist / Title / Comment  (TXT)",
    "Title / Artist / Comment  (TXT)",
    "File Name / Title / Comment  (TXT)",
    "Title / Artist / Album / Comment  (TXT)",
    "File Name / Title / Artist / Album / Year / Comment  (CSV)",
};
constexpr QRgb kLayoutRest = qRgb(70, 50, 0);

constexpr QRect kCloseInk{QPoint(352, 367), QPoint(441, 379)};
constexpr int kChevrons = 6;

void Line_Rect(QImage& img, const QRect& centre) {
  for (int ring = -1; ring <= 1; ++ring) {
    const QRect r = centre.adjusted(-ring, -ring, ring, ring);
    const QRgb c = ring == 0 ? kLineCore : kLineEdge;
    for (int x = r.left(); x <= r.right(); ++x) {
      img.setPixel(x, r.top(), c);
      img.setPixel(x, r.bottom(), c);
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
      img.setPixel(r.left(), y, c);
      img.setPixel(r.right(), y, c);
    }
  }
}

void Clear(QImage& img, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) img.setPixel(x, y, qRgb(0, 0, 0));
}

// The largest size at which the text, spread to the box's width, fits its height.
ink::Mask Fit(fonts::Face face, bool crisp, const QString& text, const QSize& box, double word_gap) {
  ink::Mask best;
  for (int px = 6; px <= 40; ++px) {
    ink::Mask m = ink::Spaced(fonts::Get(face, px, crisp), text, box.width(), word_gap);
    if (m.alpha.height() > box.height()) break;
    best = m;
  }
  return best;
}

void Draw_Heading(QImage& img, const Heading& h) {
  Clear(img, h.ink.adjusted(-kHeadingClearance, 0, kHeadingClearance, 0));
  // The kana's hairlines are thin at this size; doubling them sideways makes
  // the headings read as clearly as the Latin captions.
  const ink::Mask m = ink::Embolden(Fit(fonts::Face::Gothic, false, QString::fromUtf8(h.text), h.ink.size() - QSize(1, 0), 1.0));
  ink::Stamp(img, m, ink::Centred(m, h.ink), kHeadingGreen);
}

void Draw_Caption(QImage& img, const Caption& c) {
  const ink::Mask m = Fit(fonts::Face::SansBold, false, QString::fromUtf8(c.text), c.ink.size() - QSize(2, 2), 1.0);
  const QPoint at = ink::Centred(m, c.ink);
  ink::Stamp(img, ink::Glow(m, 1), at - QPoint(1, 1), kCaptionBlue, 110);
  ink::Stamp(img, m, at, kCaptionBlue);
}

void Draw_Close(QImage& img) {
  QPainterPath chevron;
  chevron.moveTo(0, 0);
  chevron.lineTo(5.0, 5.0);
  chevron.lineTo(0, 10.0);
  const ink::Mask m = ink::Stroke(chevron, 2.2);
  const int spare = kCloseInk.width() - m.alpha.width();
  for (int i = 0; i < kChevrons; ++i) {
    // Brighter towards the right, pointing the way out.
    const int v = 84 + 92 * i / (kChevrons - 1);
    const QPoint at(kCloseInk.left() + spare * i / (kChevrons - 1),
                    kCloseInk.top() + (kCloseInk.height() - m.alpha.height()) / 2);
    ink::Stamp(img, m, at, qRgb(v, v, v));
  }
}

}  // namespace

void Draw_Toggle(QImage& picture, int k, QPoint shift, Toggle state) {
  const ToggleLook& look = kToggles[static_cast<std::size_t>(k)];
  const QPoint area = kToggleAt[static_cast<std::size_t>(k)] + shift;
  const ink::Mask label = ink::Spaced(fonts::Get(fonts::Face::Sans, 10, true), QString::fromLatin1(look.label),
                                      kToggleLabel.width(), 2.5);
  ink::Stamp(picture, label, area + ink::Centred(label, kToggleLabel), kToggleText);
  for (int row : kToggleLineRows) {
    if (state == Toggle::Rest) {
      for (int x = kToggleLineLeft; x <= kToggleLineRight; ++x) picture.setPixel(area.x() + x, area.y() + row, look.rest);
      continue;
    }
    QImage line(kToggleLineRight - kToggleLineLeft + 1, 1, QImage::Format_Grayscale8);
    line.fill(255);
    const ink::Mask core{line, 0};
    const QPoint at = area + QPoint(kToggleLineLeft, row);
    ink::Stamp(picture, ink::Glow(core, 2), at - QPoint(2, 2), look.glow, 230);
    ink::Stamp(picture, core, at, look.core);
  }
}

void Draw_Layouts(QImage& picture, QPoint shift, QRgb colour) {
  const QFont font = fonts::Get(fonts::Face::Sans, 11, true);
  for (int k = 0; k < kLayoutLines; ++k) {
    const ink::Mask m = ink::Text(font, QString::fromLatin1(kLayouts[k]));
    const QPoint at(kLayoutRight + 1 - m.alpha.width(), kLayoutTop + kLayoutPitch * k);
    ink::Stamp(picture, m, at + shift, colour);
  }
}

picture::Picture Draw() {
  QImage img = frame::Window(kSize.width(), kSize.height());
  Line_Rect(img, kOuterLine);
  Line_Rect(img, kUpperLine);
  Line_Rect(img, kLowerLine);
  for (int k = 0; k < 2; ++k) Draw_Toggle(img, k, QPoint(0, 0), Toggle::Rest);
  Draw_Layouts(img, QPoint(0, 0), kLayoutRest);
  for (const Heading& h : {kFolders, kOutput}) Clear(img, h.ink.adjusted(-kHeadingClearance, 0, kHeadingClearance, 0));
  const QImage flat = img.copy();

  const ink::Mask title =
      main_skin::Wide_Capitals(QStringLiteral("LISTING OPTION"), kTitleInk.size() - 2 * QSize(kGlowX, kGlowY), 3.0);
  const QPoint at(kTitleInk.left() + kGlowX, kTitleInk.bottom() - kGlowY + 1 - title.alpha.height());
  ink::Stamp(img, ink::Glow(title, kGlowX, kGlowY), at - QPoint(kGlowX, kGlowY), kTitleGlow, 210);
  ink::Stamp(img, title, at, kTitle);
  Draw_Heading(img, kFolders);
  Draw_Heading(img, kOutput);
  for (const Caption& c : kCaptions) Draw_Caption(img, c);
  Draw_Close(img);
  return picture::Picture{"option.gif", img, flat, 256};
}

}  // namespace option_skin
