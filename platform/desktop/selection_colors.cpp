#include "platform/desktop/selection_colors.h"

#include <QApplication>
#include <QPalette>

#include "platform/desktop/control_table.h"

namespace {

QPalette::ColorRole Role(SelectionElement element) {
  return element == Selection_Highlight ? QPalette::Highlight : QPalette::HighlightedText;
}

}  // namespace

uint32_t Selection_Color(SelectionElement element) {
  return QApplication::palette().color(QPalette::Active, Role(element)).rgb() & 0xFFFFFFu;
}

void Set_Selection_Color(SelectionElement element, uint32_t rgb) {
  QPalette palette = QApplication::palette();
  // All groups alike: a list keeps its selection colours when its window is inactive.
  palette.setColor(Role(element), QColor::fromRgb(rgb | 0xFF000000u));
  QApplication::setPalette(palette);
  // Lists with colours of their own do not follow the application's palette.
  Reapply_Control_Colors();
}
