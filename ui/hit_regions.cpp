#include "ui/hit_regions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/mp3_main.h"
#include "ui/mp3_option.h"
#include "platform/desktop/window.h"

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

HitRect Set_Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return HitRect{left, top, right, bottom};
}

Flag In_Rect(int16_t x, int16_t y, const HitRect& r) {
  const int32_t wx = x;
  const int32_t wy = y;
  return (r.Left <= wx && wx <= r.Right && r.Top <= wy && wy <= r.Bottom) ? True : False;
}

void Define_HitRects() {
  MainTitleRect = Set_Rect(10, 5, 270, 28);
  GoRect = Set_Rect(92, 105, 193, 133);
  OptionMenuRect = Set_Rect(184, 40, 258, 56);
  AboutMenuRect = Set_Rect(184, 59, 258, 75);
  QuitMenuRect = Set_Rect(184, 78, 258, 94);
  OptionTitleRect = Set_Rect(6, 6, 450, 35);
  ExportToggleRect = Set_Rect(30, 242, 210, 272);
  SubdirToggleRect = Set_Rect(30, 279, 210, 309);
  CloseRect = Set_Rect(345, 365, 445, 380);
  FormatRects[0] = Set_Rect(253, 264, 436, 279);
  FormatRects[1] = Set_Rect(249, 280, 436, 295);
  FormatRects[2] = Set_Rect(222, 296, 436, 311);
  FormatRects[3] = Set_Rect(198, 312, 436, 327);
  // Wider on the left than its lit picture (which starts at 85).
  FormatRects[4] = Set_Rect(82, 328, 436, 343);
}

namespace {

int16_t Pixel_Of(double v) {
  // nearbyint rounds a half to the even neighbour, as the toolkit's
  // conversion of a pointer coordinate to a whole pixel does.
  const double whole = std::nearbyint(v);
  return static_cast<int16_t>(std::clamp(whole, double{std::numeric_limits<int16_t>::min()},
                                         double{std::numeric_limits<int16_t>::max()}));
}

}  // namespace

void Record_Pointer(int16_t, int16_t, double x, double y) {
  PointerX = Pixel_Of(x);
  PointerY = Pixel_Of(y);
}

void Main_MouseDown(int16_t, int16_t, double, double) {
  if (In_Rect(PointerX, PointerY, MainTitleRect) == True) Start_Window_Drag(MP3_Main);
}

void Option_MouseDown(int16_t, int16_t, double, double) {
  if (In_Rect(PointerX, PointerY, OptionTitleRect) == True) Start_Window_Drag(MP3_Option);
}
