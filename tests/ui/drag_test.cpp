// Dragging by the title strip when no window manager moves windows.
#include <QTest>
#include <QWidget>

#include "platform/desktop/window_table.h"
#include "tests/ui/desktop_fixture.h"
#include "ui/hit_regions.h"
#include "ui/mp3_main.h"

namespace {

using DragTest = DesktopTest;

TEST_F(DragTest, PressOnTitleStripMovesTheWindowWithThePointer) {
  struct Case {
    const char* Name;
    QPoint Press;
    bool Moves;
  };
  const Case cases[] = {{"title strip", {100, 10}, true}, {"status panel", {100, 60}, false}};
  QWidget* window = Find_Window(MP3_Main)->Widget;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QPoint start = window->pos();
    QTest::mouseMove(window, c.Press);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, c.Press);
    QTest::mouseMove(window, c.Press + QPoint(30, 20));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, c.Press + QPoint(30, 20));
    EXPECT_EQ(window->pos(), c.Moves ? start + QPoint(30, 20) : start);
    if (c.Moves) {
      // Moves during the drag are not recorded: the pointer stays in the strip.
      EXPECT_EQ(PointerX, c.Press.x());
      EXPECT_EQ(PointerY, c.Press.y());
    }
  }
}

}  // namespace
