// A closed drive list looks like the folder lists beside it: a flat dark
// ground with grey text, no shading and no frame line of the toolkit's style.
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>

#include "platform/desktop/control_table.h"
#include "platform/desktop/window_table.h"
#include "tests/ui/desktop_fixture.h"
#include "ui/mp3_option.h"
#include "ui/option_controls.h"

namespace {

constexpr QRgb Ground = 0x151515;
constexpr QRgb Text = 0x808080;

using DriveListLookTest = DesktopTest;

TEST_F(DriveListLookTest, ClosedListIsFlatGroundWithGreyText) {
  QWidget* window = Find_Window(MP3_Option)->Widget;
  const QImage shown = window->grab().toImage();
  for (ControlId id : {MP3_Drive, List_Drive}) {
    auto* combo = static_cast<QComboBox*>(Find_Control(id)->Widget);
    ASSERT_FALSE(combo->currentText().isEmpty());
    const QRect list = combo->geometry();
    // What the masks leave of it: its top row, bottom two rows, left column
    // and the drop-down button are covered.
    const QRect visible(list.left() + 1, list.top() + 1, list.width() - 1 - 17, list.height() - 3);
    const int text_end = list.left() + QFontMetrics(combo->font()).horizontalAdvance(combo->currentText()) + 12;
    SCOPED_TRACE(combo->currentText().toStdString());
    int text_pixels = 0;
    for (int y = visible.top(); y <= visible.bottom(); ++y)
      for (int x = visible.left(); x <= visible.right(); ++x) {
        const QRgb pixel = shown.pixel(x, y) & 0xFFFFFF;
        // Right of the text, and on the top and bottom rows, only the ground.
        const bool clear = x > text_end || y == visible.top() || y == visible.bottom();
        if (clear) {
          ASSERT_EQ(pixel, Ground) << "at " << x << "," << y;
        }
        if (pixel == Ground) continue;
        // The text's edges blend its grey into the ground: no other hue, nothing brighter.
        ++text_pixels;
        ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) &&
                    qRed(pixel) > qRed(Ground) && qRed(pixel) <= qRed(Text))
            << std::hex << pixel << " at " << std::dec << x << "," << y;
      }
    EXPECT_GT(text_pixels, 0);
  }
}

}  // namespace
