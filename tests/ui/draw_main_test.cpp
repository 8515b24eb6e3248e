// The main window's image, composed from the interface state, against the
// pictures pasted by hand where the window's layout puts them.
#include <QPainter>
#include <vector>

#include "list/off_interface.h"
#include "list/settings.h"
#include "platform/desktop/surface_image.h"
#include "tests/ui/desktop_fixture.h"
#include "ui/draw_main.h"
#include "ui/hit_regions.h"
#include "ui/list_run.h"
#include "ui/mp3_main.h"
#include "ui/status_display.h"

namespace {

// The go frame whose picture starts at that row of Go_Blur.
const CellCopy& Go_Frame(int row) {
  // Finds the frame by the row its picture starts at in Go_Blur.
  for (const CellCopy& frame : GoFrames)
    if (frame.SourceY == row) return frame;
  // ADD_FAILURE does not stop the test, so the first frame is returned to keep the caller's
  // reference valid.
  ADD_FAILURE() << "no go frame at row " << row;
  return GoFrames[0];
}

// The state written to the globals before Draw_Main, and the cells the expected image needs.
struct DrawCase {
  const char* Name;
  Flag Active, IsBusy, About;
  int16_t X, Y, Frame;
  std::vector<CellCopy> Under;  ///< pasted before the status panel, in order
  bool PanelOnTop;         ///< the about panel is pasted last
};

// The skin, the cells, the status canvas ANDed at (15, 32), the about panel.
QImage Expected(const DrawCase& c) {
  // Built in the same layer order as the window: picture, lit cells, status panel, then the about
  // panel.
  QImage image = Noise_Picture("main.gif");
  for (const CellCopy& lit : c.Under) Paste_Cell(image, lit);
  {
    std::lock_guard<std::mutex> hold(Surface_Lock());
    QPainter painter(&image);
    // RasterOp_SourceAndDestination ANDs the pixels, so black text turns the picture black and
    // white canvas leaves it as it was.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    // Only the top-left 254 by 70 of the canvas reaches the window.
    painter.drawImage(QPoint(15, 32), *Surface_Image(TextBuf), QRect(0, 0, 254, 70));
  }
  if (c.PanelOnTop) {
    Paste_Cell(image, AboutPanel);
    // The version, black, right of the product name.
    QImage version;
    // The version is drawn on its own white 46 by 14 canvas, so ANDing it at (223, 42) changes the
    // panel only where the text is black. The canvas is freed once copied.
    const SurfaceId drawn = Create_Canvas(46, 14, 0xFFFFFF);
    Draw_Text(drawn, u"v" PROJECT_VERSION_TEXT, 0, 0, 0x000000);
    {
      std::lock_guard<std::mutex> hold(Surface_Lock());
      version = Surface_Image(drawn)->copy();
    }
    Free_Surface(drawn);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(QPoint(223, 42), version);
  }
  return image;
}

class DrawMainTest : public DesktopTest {
 protected:
  // Draw_Main reads these globals, so each case sets all of them and no state leaks from the case
  // before.
  void Compose(const DrawCase& c) {
    MainActive = c.Active;
    Busy = c.IsBusy;
    AboutShown = c.About;
    PointerX = c.X;
    PointerY = c.Y;
    BlurFrame = c.Frame;
    Draw_Main();
  }
  // Unlike First_Difference, this compares whole pixels, alpha included, and counts every wrong
  // pixel while reporting the first.
  void Check(const DrawCase& c) {
    SCOPED_TRACE(c.Name);
    SCOPED_TRACE(testing::Message() << "pointer " << c.X << "," << c.Y << " frame " << c.Frame);
    Compose(c);
    const QImage got = Main_Image();
    const QImage want = Expected(c);
    ASSERT_EQ(got.size(), want.size());
    int wrong = 0;
    QPoint first;
    for (int y = 0; y < want.height(); ++y)
      for (int x = 0; x < want.width(); ++x)
        if (got.pixel(x, y) != want.pixel(x, y) && wrong++ == 0) first = QPoint(x, y);
    EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first.x() << "," << first.y();
  }
  // Busy is a global; resetting it keeps a busy case from carrying into shutdown or the next test.
  void TearDown() override {
    Busy = False;
    DesktopTest::TearDown();
  }
};

// Rows 57 and 58 lie between the option and about entries, so the pointer there lights nothing.
// While busy, no entry, no go frame and no about panel is drawn.
TEST_F(DrawMainTest, StatesOfTheWindow) {
  const DrawCase cases[] = {
      {"rest", True, False, False, 0, 0, 0, {}, false},
      {"between option and about", True, False, False, 200, 57, 0, {}, false},
      {"inactive, pointer on option", False, False, False, 200, 45, 0, {DimmedTitle}, false},
      {"inactive, pointer on go", False, False, False, 120, 120, 2, {DimmedTitle}, false},
      {"busy, pointer on quit", True, True, False, 200, 85, 0, {}, false},
      {"busy, pointer on go", True, True, False, 120, 120, 3, {}, false},
      {"busy hides the about panel", True, True, True, 200, 85, 0, {}, false},
      {"about panel covers a lit entry", True, False, True, 200, 85, 0, {LitMenu[2]}, true},
      {"about panel on an inactive window", False, False, True, 200, 85, 0, {DimmedTitle}, true},
  };
  for (const DrawCase& c : cases) Check(c);
}

TEST_F(DrawMainTest, OnlyQuitLightsWhileTheJobWaitsOnReads) {
  const DrawCase cases[] = {
      {"waiting, pointer on quit", True, True, False, 200, 85, 0, {LitMenu[2]}, false},
      {"waiting, pointer on option", True, True, False, 200, 45, 0, {}, false},
      {"waiting, pointer on go", True, True, False, 120, 120, 3, {}, false},
      {"waiting, inactive, pointer on quit", False, True, False, 200, 85, 0, {DimmedTitle}, false},
  };
  // An ASSERT inside Check returns only from Check, so the reset below still runs.
  WaitingOnReads = True;
  for (const DrawCase& c : cases) Check(c);
  WaitingOnReads = False;
}

TEST_F(DrawMainTest, MenuEntryLitOnItsBordersAndNotOnePixelOutside) {
  struct Entry {
    CellCopy Cell;
    int16_t Left, Top, Right, Bottom;
  };
  const Entry entries[] = {
      {LitMenu[0], 184, 40, 258, 56},
      {LitMenu[1], 184, 59, 258, 75},
      {LitMenu[2], 184, 78, 258, 94},
  };
  for (const Entry& e : entries) {
    // Integer midpoint, e.g. (40 + 56) / 2 = 48 for the option entry.
    const int16_t midY = static_cast<int16_t>((e.Top + e.Bottom) / 2);
    const QPoint inside[] = {{e.Left, e.Top}, {e.Right, e.Top}, {e.Left, e.Bottom},
                             {e.Right, e.Bottom}, {e.Left, midY}, {e.Right, midY}};
    // One pixel past each border, on each of the four sides.
    const QPoint outside[] = {{e.Left - 1, e.Top}, {e.Right + 1, e.Bottom},
                              {e.Left, e.Top - 1}, {e.Right, e.Bottom + 1}};
    for (QPoint p : inside)
      Check({"lit", True, False, False, static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y()),
             0, {e.Cell}, false});
    for (QPoint p : outside)
      Check({"unlit", True, False, False, static_cast<int16_t>(p.x()),
             static_cast<int16_t>(p.y()), 0, {}, false});
  }
}

TEST_F(DrawMainTest, GoButtonFramesRunSharpToBlurredAndBack) {
  // Go_Blur rows of frames 0 to 7: down in steps of 30 to row 120, then back.
  const int rows[8] = {0, 30, 60, 90, 120, 90, 60, 30};
  const QPoint corners[] = {{92, 105}, {193, 133}, {92, 133}, {193, 105}};
  for (int16_t frame = 0; frame < 8; ++frame) {
    // The pointer cycles through the corners of the go region (92..193 by 105..133), so every
    // corner lights a frame.
    const QPoint p = corners[frame % 4];
    Check({"go lit", True, False, False, static_cast<int16_t>(p.x()),
           static_cast<int16_t>(p.y()), frame, {Go_Frame(rows[frame])}, false});
  }
  // One pixel right of the go region, then one pixel above it.
  Check({"right of go", True, False, False, 194, 133, 0, {}, false});
  Check({"above go", True, False, False, 120, 104, 0, {}, false});
}

TEST_F(DrawMainTest, TypedLinesAreAndedOntoThePanel) {
  Type_Text(u"Thanx!!", 5, 30);
  const QImage canvas = [] {
    std::lock_guard<std::mutex> hold(Surface_Lock());
    return Surface_Image(TextBuf)->copy();
  }();
  // The line stands in its slot: black within rows 30 to 44, white elsewhere.
  int black = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const QRgb p = canvas.pixel(x, y) & 0xFFFFFF;
      // Text on the canvas is pure black on white, with no grey edges.
      ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
      if (p == 0) {
        ++black;
        EXPECT_TRUE(x >= 5 && y >= 30 && y < 45) << x << "," << y;
      }
    }
  // Needs more than 30 black pixels, so a line that draws nothing fails.
  EXPECT_GT(black, 30);

  const DrawCase typed{"typed line", True, False, False, 0, 0, 0, {}, false};
  Check(typed);
  // Where the text is black the window is black; the about panel hides it all.
  const QImage shown = Main_Image();
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 254; ++x)
      if ((canvas.pixel(x, y) & 0xFFFFFF) == 0) {
        // A black canvas pixel at (x, y) must be black at (15 + x, 32 + y) in the window.
        ASSERT_EQ(shown.pixel(15 + x, 32 + y) & 0xFFFFFF, 0u);
      }
  Check({"about over typed line", True, False, True, 0, 0, 0, {}, true});
}

}  // namespace
