#include "ui/shrink.h"

#include <cmath>

#include "platform/desktop/toolkit.h"

namespace {
constexpr int ShrinkSteps = 20;
constexpr int ShrinkPauseMs = 5;
}  // namespace

void Shrink_Window(WindowId window) {
  TwipsBox box = Window_Twips(window);
  // Both steps are taken once: the width step keeps its fraction, the height
  // step is a whole number of twips (half to even), so a remainder may stay.
  const double width_step = box.Width / ShrinkSteps;
  const double height_step = std::nearbyint(box.Height / ShrinkSteps);
  for (int step = 0; step < ShrinkSteps; ++step) {
    box.Width -= width_step;
    box.Height -= height_step;
    box.Left += width_step / 2;
    box.Top += height_step / 2;
    Set_Window_Twips(window, box);
    Sleep_Ms(ShrinkPauseMs);
  }
}
