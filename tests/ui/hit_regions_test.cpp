// The inclusive hit test, the named regions and the recorded pointer.
#include <gtest/gtest.h>

#include "ui/hit_regions.h"

namespace {

TEST(InRect, BordersBelongToTheRegion) {
  // Fills the global rectangles; these tests use no fixture, so each one calls it itself.
  Define_HitRects();
  struct Case {
    const char* Region;
    const HitRect* Rect;
    int16_t X, Y;
    Flag Want;
  };
  // Borders are inclusive: go covers columns 92 to 193 and rows 105 to 133. FormatRects[3] ends at
  // row 327 and FormatRects[4] starts at row 328.
  const Case cases[] = {
      {"go top-left corner", &GoRect, 92, 105, True},
      {"go bottom-right corner", &GoRect, 193, 133, True},
      {"go one column right", &GoRect, 194, 133, False},
      {"go one row below", &GoRect, 193, 134, False},
      {"go one column left", &GoRect, 91, 120, False},
      {"go one row above", &GoRect, 120, 104, False},
      {"option entry corner", &OptionMenuRect, 258, 56, True},
      {"gap between option and about", &AboutMenuRect, 200, 58, False},
      {"about entry top", &AboutMenuRect, 184, 59, True},
      {"quit entry bottom", &QuitMenuRect, 258, 94, True},
      {"title strip", &MainTitleRect, 10, 5, True},
      {"close arrow far corner", &CloseRect, 445, 380, True},
      {"layout 4 left of its lit picture", &FormatRects[4], 82, 328, True},
      {"layout 4 left border minus one", &FormatRects[4], 81, 343, False},
      {"layout 3 and 4 meet", &FormatRects[3], 300, 327, True},
      {"layout 3 does not reach row 328", &FormatRects[3], 300, 328, False},
      {"negative x is not widened to a large one", &GoRect, -32768, 120, False},
      {"negative y", &MainTitleRect, 100, -1, False},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Region);
    EXPECT_EQ(In_Rect(c.X, c.Y, *c.Rect), c.Want);
  }
}

TEST(InRect, NoTwoRegionsOfOneWindowOverlap) {
  Define_HitRects();
  const HitRect* main_window[] = {&MainTitleRect, &GoRect, &OptionMenuRect, &AboutMenuRect,
                                  &QuitMenuRect};
  const HitRect* option_window[] = {&OptionTitleRect, &ExportToggleRect, &SubdirToggleRect,
                                    &CloseRect, &FormatRects[0], &FormatRects[1],
                                    &FormatRects[2], &FormatRects[3], &FormatRects[4]};
  // The generic lambda takes either array by reference.
  auto count_hits = [](int16_t x, int16_t y, auto& rects) {
    int hits = 0;
    for (const HitRect* r : rects) hits += In_Rect(x, y, *r) == True ? 1 : 0;
    return hits;
  };
  // The 460 by 390 scan covers the option window, and it also covers the smaller main window.
  for (int16_t y = 0; y < 390; ++y)
    for (int16_t x = 0; x < 460; ++x) {
      ASSERT_LE(count_hits(x, y, main_window), 1) << x << "," << y;
      ASSERT_LE(count_hits(x, y, option_window), 1) << x << "," << y;
    }
}

TEST(RecordPointer, RoundsHalvesToEven) {
  struct Case {
    double X, Y;
    int16_t WantX, WantY;
  };
  // Halves round to the even neighbour, and values beyond the int16_t range are held at 32767 and
  // -32768.
  const Case cases[] = {
      {92.5, 104.5, 92, 104},    // halves go down to the even neighbour...
      {93.5, 105.5, 94, 106},    // ...or up
      {193.49, 133.51, 193, 134},
      {-0.5, -1.5, 0, -2},
      {1e9, -1e9, 32767, -32768},  // far outside stays at the ends, not wrapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    Record_Pointer(1, 0, c.X, c.Y);
    EXPECT_EQ(PointerX, c.WantX);
    EXPECT_EQ(PointerY, c.WantY);
  }
}

}  // namespace
