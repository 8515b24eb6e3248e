#include "platform/desktop/popup_menu.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QStyle>
#include <QWidget>
#include <vector>

#include "platform/desktop/window_table.h"

namespace {

constexpr int KeyboardOffset = 20;  // where a menu asked for from the keyboard opens, inside the window

QString Title_Of(const std::string& label) {
  return QString::fromUtf8("Quaveron menu: ") + QString::fromUtf8(label).remove('&');
}

/// The style's own colours: the program's palette carries the folder lists'
/// selection colours, which are not a menu's.
void Standard_Look(QMenu& menu) { menu.setPalette(QApplication::style()->standardPalette()); }

}  // namespace

int Show_Popup_Menu(WindowId window, const std::vector<MenuEntry>& entries) {
  WindowRecord* record = Find_Window(window);
  if (!record) return -1;
  QWidget* owner = record->Widget;
  QMenu top(owner);
  top.setWindowTitle(QString::fromUtf8("Quaveron menu"));
  Standard_Look(top);
  // The menu being filled: the top one, or the innermost submenu open.
  std::vector<QMenu*> open{&top};
  QActionGroup* group = nullptr;  // the Choice entries met since the last boundary
  for (size_t i = 0; i < entries.size(); ++i) {
    const MenuEntry& entry = entries[i];
    QMenu* menu = open.back();
    switch (entry.Kind) {
      case MenuEntryKind::Separator:
        menu->addSeparator();
        group = nullptr;
        continue;
      case MenuEntryKind::SubmenuStart: {
        QMenu* sub = menu->addMenu(QString::fromUtf8(entry.Label));
        sub->setWindowTitle(Title_Of(entry.Label));
        Standard_Look(*sub);
        open.push_back(sub);
        group = nullptr;
        continue;
      }
      case MenuEntryKind::SubmenuEnd:
        if (open.size() > 1) open.pop_back();
        group = nullptr;
        continue;
      default:
        break;
    }
    QAction* action = menu->addAction(QString::fromUtf8(entry.Label));
    action->setData(static_cast<int>(i));
    if (entry.Kind == MenuEntryKind::Action) continue;
    action->setCheckable(true);
    action->setChecked(entry.Checked);
    if (entry.Kind == MenuEntryKind::Choice) {
      if (!group) group = new QActionGroup(menu);
      group->addAction(action);
    }
  }
  const QPoint pointer = QCursor::pos();
  const bool over = owner->rect().contains(owner->mapFromGlobal(pointer));
  const QPoint at = over ? pointer : owner->mapToGlobal(QPoint(KeyboardOffset, KeyboardOffset));
  QAction* picked = top.exec(at);
  return picked ? picked->data().toInt() : -1;
}
