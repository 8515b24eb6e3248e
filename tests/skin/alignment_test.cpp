// Lit and rest versions line up pixel for pixel: every check measures the
// pictures themselves (where their ink lies, which regions are equal) and
// compares with the places the windows copy the cells to.

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "composed.h"
#include "skin_files.h"

namespace {

using skin_files::Brightness;
using skin_files::Ink_Box;
using skin_files::Picture;

bool Black(QRgb c) { return Brightness(c) == 0; }
bool Not_Black(QRgb c) { return Brightness(c) > 0; }

// The cell's part of the copy laid on the skin, as the window shows it.
QImage Composed(const CellCopy& c) { return Composed(Picture(c.Skin), Picture(c.Cell), c); }

TEST(SkinAlignment, RectanglesReachingPastACellFindBlackSkin) {
  for (const CellCopy& c : AllCellCopies) {
    SCOPED_TRACE(c.Name);
    const QImage skin = Picture(c.Skin);
    const QImage cell = Picture(c.Cell);
    ASSERT_FALSE(skin.isNull() || cell.isNull());
    const QRect source = Source_Rect(c), target = Target_Rect(c);
    int outside = 0, lit = 0;
    for (int y = 0; y < source.height(); ++y)
      for (int x = 0; x < source.width(); ++x)
        if (!cell.rect().contains(source.topLeft() + QPoint(x, y))) {
          ++outside;
          lit += !Black(skin.pixel(target.topLeft() + QPoint(x, y)));
        }
    EXPECT_EQ(lit, 0) << "of " << outside << " pixels past the cell";
  }
}

TEST(SkinAlignment, DimmedTitleStripChangesOnlyTheProductName) {
  const QImage skin = Picture("main.gif");
  const QImage dim = Picture("Main_NF.gif");
  const QRect name(QPoint(26, 11), QPoint(253, 23));
  QRect changed;
  for (int y = 0; y < dim.height(); ++y)
    for (int x = 0; x < dim.width(); ++x)
      if (dim.pixel(x, y) != skin.pixel(x, y)) changed |= QRect(x, y, 1, 1);
  ASSERT_FALSE(changed.isNull());
  EXPECT_TRUE(name.contains(changed)) << changed.x() << "," << changed.y() << " " << changed.width() << "x"
                                      << changed.height();
  // Bright with a glow on the skin, dark grey and glowless in the cell.
  const QRect lit_name = Ink_Box(skin, name, Not_Black);
  const QRect dim_name = Ink_Box(dim, name, Not_Black);
  int brightest_lit = 0, brightest_dim = 0;
  for (int y = name.top(); y <= name.bottom(); ++y)
    for (int x = name.left(); x <= name.right(); ++x) {
      brightest_lit = std::max(brightest_lit, Brightness(skin.pixel(x, y)));
      brightest_dim = std::max(brightest_dim, Brightness(dim.pixel(x, y)));
    }
  EXPECT_GE(brightest_lit, 240);
  EXPECT_GT(brightest_dim, 20);
  EXPECT_LE(brightest_dim, 52);
  // No glow: the dimmed name's ink lies inside the lit one's, with the glow's margin to spare.
  EXPECT_TRUE(lit_name.adjusted(1, 1, -1, -1).contains(dim_name));
}

TEST(SkinAlignment, LitMenuLabelsStandOnTheSkinsLabelPixels) {
  const QImage skin = Picture("main.gif");
  const QImage cells = Picture("Menu_C.gif");
  // Labels are darker than the darkest green of the panel, which the ground never is.
  auto dark = [](QRgb c) { return qGreen(c) < 90; };
  for (const CellCopy& c : LitMenu) {
    SCOPED_TRACE(c.Name);
    const QPoint cell = Source_Rect(c).topLeft(), window = Target_Rect(c).topLeft();
    int label = 0, mismatched = 0, ground_differs = 0, leftmost = c.Width;
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x) {
        const QRgb rest = skin.pixel(window + QPoint(x, y)), lit = cells.pixel(cell + QPoint(x, y));
        if (dark(rest) != dark(lit)) ++mismatched;
        if (dark(rest)) {
          ++label;
          leftmost = std::min(leftmost, x);
          EXPECT_EQ(Brightness(lit), 0);
        } else if (rest != lit) {
          ++ground_differs;
        }
      }
    EXPECT_GT(label, 40);
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(ground_differs, 0);
    EXPECT_TRUE(leftmost == 8 || leftmost == 9) << leftmost;
  }
  // The two rows between cells are the panel's own rows between the entries.
  const QPoint menu = Target_Rect(LitMenu[0]).topLeft();
  for (int row : {17, 18, 36, 37})
    for (int x = 0; x < 75; ++x) ASSERT_EQ(cells.pixel(x, row), skin.pixel(menu + QPoint(x, row))) << x << "," << row;
}

TEST(SkinAlignment, GoFramesCoverTheLabelAndSpreadOutward) {
  const QImage skin = Picture("main.gif");
  const QImage frames = Picture("Go_Blur.gif");
  const QRect area = Target_Rect(GoFrames[0]);
  const QRect label = Ink_Box(skin, area, Not_Black);
  EXPECT_EQ(label, QRect(QPoint(100, 108), QPoint(185, 129)));

  struct Reach {
    int left, right;  // inked columns of the frame
  };
  const Reach kReach[5] = {{22, 109}, {-1, -1}, {-1, -1}, {-1, -1}, {14, 116}};
  QRect previous;
  int previous_peak = 256;
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const QRect frame = Source_Rect(GoFrames[static_cast<size_t>(k)]);
    const QRect ink = Ink_Box(frames, frame, Not_Black).translated(0, -frame.top());
    if (kReach[k].left >= 0) {
      EXPECT_EQ(ink.left(), kReach[k].left);
      EXPECT_EQ(ink.right(), kReach[k].right);
    }
    if (k > 0) {
      EXPECT_TRUE(ink.contains(previous));
      EXPECT_GT(ink.width(), previous.width());
    }
    int peak = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
      for (int x = 0; x < 130; ++x) peak = std::max(peak, Brightness(frames.pixel(x, y)));
    if (k == 0) {
      EXPECT_EQ(peak, 255);  // white at its heart
    }
    EXPECT_LE(peak, previous_peak);  // softer, never sharper
    previous = ink;
    previous_peak = peak;
  }
  // Frame 0 is lit wherever the resting label is.
  int uncovered = 0;
  for (int y = label.top(); y <= label.bottom(); ++y)
    for (int x = label.left(); x <= label.right(); ++x)
      if (Not_Black(skin.pixel(x, y)) && Black(frames.pixel(x - area.left(), y - area.top()))) ++uncovered;
  EXPECT_EQ(uncovered, 0);
}

TEST(SkinAlignment, LitLayoutLinesMatchTheSkinsLinesRightAligned) {
  const QImage skin = Picture("option.gif");
  const QImage lit = Picture("E_Format.gif");
  auto amber = [](QRgb c) { return qRed(c) > qBlue(c) + 30 && qGreen(c) > qBlue(c); };
  for (const CellCopy& c : AllCellCopies) {
    if (std::string(c.Cell) != "E_Format.gif") continue;
    SCOPED_TRACE(c.Name);
    const int k = (c.TargetY - 264) / 16;
    const QRect band(0, 16 * k, 350, 16);
    const QRect cell_ink = Ink_Box(lit, band, amber);
    ASSERT_FALSE(cell_ink.isNull());
    EXPECT_EQ(cell_ink.top(), 16 * k + 4);
    EXPECT_EQ(cell_ink.bottom(), 16 * k + 13);
    EXPECT_EQ(cell_ink.right(), 347);
    EXPECT_GE(cell_ink.left(), c.SourceX) << "text cut off by the copy";

    const QRect window_ink = Ink_Box(skin, Target_Rect(c), amber);
    EXPECT_EQ(window_ink.top(), 267 + 16 * k);
    EXPECT_EQ(window_ink.bottom(), 276 + 16 * k);
    EXPECT_EQ(window_ink.right(), 432);

    // Pixel for pixel: the lit text falls exactly on the resting text.
    const QImage shown = Composed(c);
    int differ = 0;
    for (int y = Target_Rect(c).top(); y <= Target_Rect(c).bottom(); ++y)
      for (int x = Target_Rect(c).left(); x <= Target_Rect(c).right(); ++x)
        differ += amber(shown.pixel(x, y)) != amber(skin.pixel(x, y));
    EXPECT_EQ(differ, 0);
  }
}

TEST(SkinAlignment, LitTogglesKeepTheLabelAndLightTheLines) {
  const QImage skin = Picture("option.gif");
  const QImage cells = Picture("Option_C.gif");
  auto grey = [](QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); };
  for (int k = 0; k < 2; ++k) {
    const CellCopy& c = LitToggles[static_cast<size_t>(k)];
    SCOPED_TRACE(c.Name);
    const QPoint window = Target_Rect(c).topLeft(), cell = Source_Rect(c).topLeft();
    std::vector<int> line_rows;
    int label = 0;
    for (int y = 0; y < c.Height; ++y) {
      int coloured = 0;
      for (int x = 0; x < c.Width; ++x) {
        const QRgb rest = skin.pixel(window + QPoint(x, y));
        coloured += Not_Black(rest) && !grey(rest);
        if (Not_Black(rest) && grey(rest)) {
          ++label;
          // The label is the same in both: grey-white, same pixels.
          if (cell.y() + y < cells.height()) {
            EXPECT_EQ(cells.pixel(cell + QPoint(x, y)), rest) << x << "," << y;
          }
        }
      }
      if (coloured > 100) line_rows.push_back(y);
    }
    EXPECT_GT(label, 100);
    ASSERT_EQ(line_rows.size(), 2u);
    for (int row : line_rows) {
      // The lit line runs on the resting line's row, hotter, red or blue.
      for (int x = 0; x < c.Width; ++x) {
        const QRgb rest = skin.pixel(window + QPoint(x, row));
        if (Black(rest)) continue;
        const QRgb glow = cells.pixel(cell + QPoint(x, row));
        ASSERT_GT(Brightness(glow), Brightness(rest)) << x;
        if (k == 0) {
          ASSERT_GT(qRed(glow), qBlue(glow)) << x;
        } else {
          ASSERT_GT(qBlue(glow), qRed(glow)) << x;
        }
      }
    }
    // Rows 35 to 37 of a toggle are black in both, so the clipped copy loses nothing.
    const QRect tail(0, 35, 195, 3);
    EXPECT_TRUE(Ink_Box(skin, tail.translated(window), Not_Black).isNull());
    EXPECT_TRUE(Ink_Box(cells, tail.translated(cell), Not_Black).isNull());
  }
}

TEST(SkinAlignment, AboutPanelCoversTheGreenPanelExactly) {
  const QImage skin = Picture("main.gif");
  const QImage panel = Picture("Copyrights.gif");
  auto green = [](QRgb c) { return qGreen(c) > qRed(c) + 20 && qGreen(c) > qBlue(c) + 20; };
  const QRect extent = Ink_Box(skin, skin.rect(), green);
  EXPECT_EQ(extent, Target_Rect(AboutPanel));
  EXPECT_EQ(extent.size(), panel.size());
  // The one-pixel dark edge on the right and at the bottom is part of it.
  for (int y = extent.top(); y < extent.bottom(); ++y)
    EXPECT_LT(qGreen(skin.pixel(extent.right(), y)), qGreen(skin.pixel(extent.right() - 1, y)) / 2) << y;
  for (int x = extent.left(); x < extent.right(); ++x)
    EXPECT_LT(qGreen(skin.pixel(x, extent.bottom())), qGreen(skin.pixel(x, extent.bottom() - 1)) / 2) << x;
  // The panel is lighter at its top left than at its bottom right.
  EXPECT_GT(qGreen(skin.pixel(extent.topLeft() + QPoint(1, 1))),
            qGreen(skin.pixel(extent.bottomRight() - QPoint(2, 2))) + 30);
}

// Elements that the option skin keeps inside given boxes, found by colour.
TEST(SkinAlignment, OptionSkinElementsStayInTheirBoxes) {
  const QImage skin = Picture("option.gif");
  auto green = [](QRgb c) { return qGreen(c) > qRed(c) + 30 && qGreen(c) > qBlue(c) + 30; };
  auto blue = [](QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40; };
  struct Case {
    const char* what;
    QRect search;  // where to look
    std::function<bool(QRgb)> is_ink;
    QRect box;  // where the ink must lie
  };
  const Case kCases[] = {
      {"folder heading", QRect(0, 30, 460, 40), green, QRect(QPoint(156, 43), QPoint(308, 56))},
      {"output heading", QRect(0, 200, 460, 40), green, QRect(QPoint(157, 219), QPoint(304, 232))},
      {"MP3 caption", QRect(30, 60, 200, 30), blue, QRect(QPoint(81, 71), QPoint(151, 82))},
      {"LIST caption", QRect(230, 60, 210, 30), blue, QRect(QPoint(300, 71), QPoint(379, 82))},
      {"close chevrons", QRect(300, 362, 150, 24), Not_Black, QRect(QPoint(352, 367), QPoint(441, 379))},
      {"title", QRect(4, 4, 454, 36), Not_Black, QRect(QPoint(89, 16), QPoint(379, 28))},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const QRect ink = Ink_Box(skin, c.search, c.is_ink);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(c.box.contains(ink)) << ink.left() << "," << ink.top() << " to " << ink.right() << "," << ink.bottom();
  }
  // Nothing but black where the folder and drive lists will be placed.
  EXPECT_TRUE(Ink_Box(skin, QRect(QPoint(35, 88), QPoint(438, 214)), Not_Black).isNull());
}

}  // namespace
