// The whole factor taken from what the desktop asks for.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/display_scale.h"

namespace {

TEST(WholeScale, FromTheDesktopsSettingsInTheirOrder) {
  // X resources with Xft.dpi among other lines, tab-separated as the desktop gives them.
  const std::string dpi192 = "Xcursor.size:\t24\nXft.dpi:\t192\nXft.antialias:\t1\n";
  struct Case {
    const char* What;
    const char* QtScale;
    const char* GdkScale;
    std::string Resources;
    int Want;
  };
  // QT_SCALE_FACTOR decides first, then GDK_SCALE, then Xft.dpi. An empty or non-numeric value
  // passes to the next setting. Fractions are cut down, so 1.5 gives 1 and still blocks GDK_SCALE.
  // The result is held between 1 and 8. For Xft.dpi, 192 gives 2, 288 gives 3 and 144 is cut down
  // to 1; only the last line named exactly Xft.dpi counts.
  const Case cases[] = {
      {"nothing set", nullptr, nullptr, "", 1},
      {"QT_SCALE_FACTOR 2", "2", nullptr, "", 2},
      {"QT_SCALE_FACTOR 3 over GDK_SCALE and Xft.dpi", "3", "2", dpi192, 3},
      {"a fraction is taken down", "1.5", nullptr, "", 1},
      {"2.75 is taken down to 2", "2.75", nullptr, "", 2},
      {"QT_SCALE_FACTOR 1.5 still decides over GDK_SCALE", "1.5", "2", dpi192, 1},
      {"below one is one", "0.5", nullptr, "", 1},
      {"no number: the next setting decides", "big", "2", "", 2},
      {"empty: the next setting decides", "", nullptr, dpi192, 2},
      {"GDK_SCALE over Xft.dpi", nullptr, "3", dpi192, 3},
      {"Xft.dpi 192", nullptr, nullptr, dpi192, 2},
      {"Xft.dpi 144 is taken down", nullptr, nullptr, "Xft.dpi: 144\n", 1},
      {"Xft.dpi 288 without line end", nullptr, nullptr, "Xft.dpi:\t288", 3},
      {"the last Xft.dpi line counts", nullptr, nullptr, "Xft.dpi:\t96\nXft.dpi:\t192\n", 2},
      {"another resource that ends in dpi", nullptr, nullptr, "Xfoo.Xft.dpi:\t192\n", 1},
      {"a factor past eight is eight", "20", nullptr, "", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // A null pointer stands for an unset variable.
    EXPECT_EQ(Whole_Scale(c.QtScale, c.GdkScale, c.Resources), c.Want);
  }
}

}  // namespace
