// Every status line the list job can type stands clear of the menu labels
// beside the panel and inside its own 15-pixel line.
#include <QImage>

#include "list/status_lines.h"
#include "list/status_sink.h"
#include "platform/desktop/surface_image.h"
#include "tests/ui/desktop_fixture.h"
#include "ui/status_display.h"

namespace {

// Where the canvas lands in the main window.
constexpr int CanvasLeft = 15;
constexpr int ShownRows = 70;
constexpr int LinePitch = 15;
// The menu labels' areas begin here; their text starts some columns further in.
constexpr int MenuLeft = 184;
constexpr int MinimumGap = 4;

// The canvas rows a line may start at: the four slots and the closing line.
const int LineTops[] = {8, 23, 38, 53, 30};

// The first window column of the menu labels, read from the lit labels of the
// real skin: black text on the panel's green.
int Menu_Label_Column() {
  const QImage labels = QImage(":/skin/Menu_C.gif").convertToFormat(QImage::Format_RGB32);
  int first = labels.width();
  for (int y = 0; y < labels.height(); ++y)
    for (int x = 0; x < labels.width(); ++x)
      if (qGreen(labels.pixel(x, y)) < 60) first = std::min(first, x);
  return MenuLeft + first;
}

struct Ink {
  int Right = -1;
  int Top = 1 << 20;
  int Bottom = -1;
};

Ink Canvas_Ink() {
  std::lock_guard<std::mutex> hold(Surface_Lock());
  const QImage& canvas = *Surface_Image(TextBuf);
  Ink ink;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if ((canvas.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        ink.Right = std::max(ink.Right, x);
        ink.Top = std::min(ink.Top, y);
        ink.Bottom = std::max(ink.Bottom, y);
      }
  return ink;
}

using StatusLinesFitTest = DesktopTest;

TEST_F(StatusLinesFitTest, EveryLineEndsLeftOfTheMenuLabelsAndInsideItsLine) {
  const int labels = Menu_Label_Column();
  ASSERT_GT(labels, MenuLeft);
  ASSERT_LT(labels, MenuLeft + 20);
  // Every line of the table, counts at their widest (seven digits).
  for (size_t i = 0; i < StatusLineCount; ++i) {
    const std::u16string line = Shown_Text(Status_Text(StatusLines[i].Line, 9999999));
    for (int top : LineTops) {
      SCOPED_TRACE(std::string(QString::fromStdU16String(line).toUtf8()) + " at row " + std::to_string(top));
      Clear_Text();
      {
        // A typed line ends exactly as the line drawn once (the typing tests).
        std::lock_guard<std::mutex> hold(Surface_Lock());
        Draw_Text(TextBuf, line, 5, top, 0x000000);
      }
      const Ink ink = Canvas_Ink();
      ASSERT_GE(ink.Right, 0) << "nothing drawn";
      EXPECT_LE(CanvasLeft + ink.Right, labels - 1 - MinimumGap)
          << "the line ends at window column " << CanvasLeft + ink.Right;
      EXPECT_GE(ink.Top, top);
      EXPECT_LT(ink.Bottom, top + LinePitch);
      EXPECT_LT(ink.Bottom, ShownRows);
    }
  }
}

}  // namespace
