#include "ui/hit_regions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "skin/cell_copies.h"

HitRect MainTitleRect{};
HitRect GoRect{};
HitRect OptionMenuRect{};
HitRect AboutMenuRect{};
HitRect QuitMenuRect{};
HitRect OptionTitleRect{};
HitRect ExportToggleRect{};
HitRect SubdirToggleRect{};
HitRect CloseRect{};
std::array<HitRect, 5> FormatRects{};

std::atomic<int16_t> PointerX{0};
std::atomic<int16_t> PointerY{0};

Flag In_Rect(int16_t x, int16_t y, const HitRect& r) {
  const int32_t wx = x;
  const int32_t wy = y;
  return (r.Left <= wx && wx <= r.Right && r.Top <= wy && wy <= r.Bottom) ? True : False;
}

namespace {

HitRect Set_Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return HitRect{left, top, right, bottom};
}

// Where a region is exactly the part of the window its lit cell covers.
HitRect Covered_By(const CellCopy& lit) {
  return Set_Rect(lit.TargetX, lit.TargetY, lit.TargetX + lit.Width - 1, lit.TargetY + lit.Height - 1);
}

int16_t Pixel_Of(double v) {
  // nearbyint rounds a half to the even neighbour, as the toolkit's
  // conversion of a pointer coordinate to a whole pixel does.
  const double whole = std::nearbyint(v);
  return static_cast<int16_t>(std::clamp(whole, double{std::numeric_limits<int16_t>::min()},
                                         double{std::numeric_limits<int16_t>::max()}));
}

}  // namespace

void Define_HitRects() {
  MainTitleRect = Set_Rect(10, 5, 270, 28);
  GoRect = Set_Rect(92, 105, 193, 133);
  OptionMenuRect = Covered_By(LitMenu[0]);
  AboutMenuRect = Covered_By(LitMenu[1]);
  QuitMenuRect = Covered_By(LitMenu[2]);
  OptionTitleRect = Set_Rect(6, 6, 450, 35);
  ExportToggleRect = Set_Rect(30, 242, 210, 272);
  SubdirToggleRect = Set_Rect(30, 279, 210, 309);
  CloseRect = Set_Rect(345, 365, 445, 380);
  for (size_t k = 0; k < 4; ++k) FormatRects[k] = Covered_By(LitLayouts[k]);
  // Wider on the left than its lit picture (which starts at 85), and ending
  // with the other lines at 436 where the picture runs on to 439.
  FormatRects[4] = Set_Rect(82, 328, 436, 343);
}

void Record_Pointer(int16_t, int16_t, double x, double y) {
  PointerX = Pixel_Of(x);
  PointerY = Pixel_Of(y);
}
