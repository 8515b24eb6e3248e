// The typewriter panel and the pause that keeps events flowing.
#include <QTimer>
#include <chrono>

#include "platform/desktop/surface_image.h"
#include "tests/ui/desktop_fixture.h"
#include "ui/status_display.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QImage Canvas() {
  std::lock_guard<std::mutex> hold(Surface_Lock());
  return Surface_Image(TextBuf)->copy();
}

// The canvas after one single drawing of text: what a typed line must end as.
QImage Drawn_Once(const std::u16string& text, int x, int y) {
  Clear_Text();
  {
    std::lock_guard<std::mutex> hold(Surface_Lock());
    Draw_Text(TextBuf, text, x, y, 0x000000);
  }
  return Canvas();
}

bool All_White(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
  return true;
}

using StatusDisplayTest = DesktopTest;

TEST_F(StatusDisplayTest, TypedLineEndsAsItsShownTextDrawnOnce) {
  struct Case {
    const char* Name;
    std::u16string Text;
    std::u16string Shown;
    int Y;
  };
  const Case cases[] = {
      {"count line: leading space trimmed", u" 12files have MP3 extension.", u"12files have MP3 extension.", 23},
      {"cut at the first NUL, then trimmed", std::u16string(u"Thanx!! \0junk", 13), u"Thanx!!", 30},
      {"two-byte characters of the code page", u"ドライブ OK", u"ドライブ OK", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QImage want = Drawn_Once(c.Shown, 5, c.Y);
    ASSERT_FALSE(All_White(want));
    Clear_Text();
    const auto start = Clock::now();
    Type_Text(c.Text, 5, c.Y);
    const double took = Ms_Since(start);
    EXPECT_EQ(Canvas(), want);
    // One 25 ms step per shown character, never less; how close it keeps to
    // that pace is a figure of ui_bench.
    EXPECT_GE(took, 25.0 * c.Shown.size());
  }
}

// That it returns at once is a figure of ui_bench.
TEST_F(StatusDisplayTest, BlankTextDrawsNothing) {
  const std::u16string blanks[] = {u"", u"    ", std::u16string(u"\0abc", 4)};
  for (const std::u16string& text : blanks) {
    Clear_Text();
    Type_Text(text, 5, 8);
    EXPECT_TRUE(All_White(Canvas()));
  }
}

TEST_F(StatusDisplayTest, LineTypedOverAnotherKeepsBoth) {
  const QImage first = Drawn_Once(u"III", 5, 8);
  const QImage second = Drawn_Once(u"---", 5, 8);
  Clear_Text();
  Type_Text(u"III", 5, 8);
  Type_Text(u"---", 5, 8);
  const QImage both = Canvas();
  for (int y = 0; y < both.height(); ++y)
    for (int x = 0; x < both.width(); ++x)
      ASSERT_EQ(both.pixel(x, y), first.pixel(x, y) & second.pixel(x, y)) << x << "," << y;
}

TEST_F(StatusDisplayTest, ClearTextEmptiesTheCanvas) {
  Type_Text(u"x", 5, 8);
  ASSERT_FALSE(All_White(Canvas()));
  Clear_Text();
  EXPECT_TRUE(All_White(Canvas()));
}

TEST_F(StatusDisplayTest, WaitHandlesEventsForTheWholePauseOnlyWhenThereIsOne) {
  struct Case {
    int Ms;
    bool EventsHandled;
  };
  const Case cases[] = {{0, false}, {-5, false}, {25, true}, {200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Ms);
    int early = 0;
    int late = 0;
    QTimer::singleShot(0, [&] { ++early; });
    if (c.Ms > 40) QTimer::singleShot(c.Ms - 30, [&] { ++late; });
    const auto start = Clock::now();
    Wait_Ms(c.Ms);
    const double took = Ms_Since(start);
    EXPECT_EQ(early, c.EventsHandled ? 1 : 0);
    if (c.Ms > 40) {
      EXPECT_EQ(late, 1);  // an event near the end of the pause is handled too
    }
    // Never shorter; how soon after the time it ends is a figure of ui_bench.
    if (c.Ms > 0) {
      EXPECT_GE(took, c.Ms);
    }
    Wait_Ms(60);  // let the timers left over fire before their counters go
  }
}

}  // namespace
