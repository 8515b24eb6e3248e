#include "platform/desktop/display_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int LargestFactor = 8;
constexpr double BaseDpi = 96;

int Factor = 1;  // the interface thread's: set before the first window

// The number a whole text holds; NaN when it holds none (or more than one).
double Number(const char* text) {
  if (!text || !*text) return std::nan("");
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0' ? value : std::nan("");
}

// The value of the last "Xft.dpi:" line, as xrdb keeps the last one merged.
double Xft_Dpi(const std::string& resources) {
  std::istringstream lines(resources);
  double dpi = std::nan("");
  for (std::string line; std::getline(lines, line);) {
    static const std::string key = "Xft.dpi:";
    if (line.compare(0, key.size(), key) == 0) dpi = Number(line.c_str() + key.size());
  }
  return dpi;
}

int Whole(double factor) {
  if (!(factor >= 1)) return 1;
  return static_cast<int>(std::min<double>(LargestFactor, std::floor(factor)));
}

}  // namespace

int Whole_Scale(const char* qt_scale_factor, const char* gdk_scale, const std::string& x_resources) {
  for (const double asked : {Number(qt_scale_factor), Number(gdk_scale), Xft_Dpi(x_resources) / BaseDpi})
    if (!std::isnan(asked)) return Whole(asked);
  return 1;
}

int Display_Scale() { return Factor; }

void Set_Display_Scale(int factor) { Factor = std::clamp(factor, 1, LargestFactor); }
