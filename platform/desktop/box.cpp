#include "platform/desktop/box.h"

#include <QWidget>

#include "platform/desktop/control_table.h"

ControlId Create_Box(WindowId window, uint32_t rgb) {
  QWidget* parent = Window_Widget(window);
  ControlRecord* record = parent ? New_Control(Control_Box, window) : nullptr;
  if (!record) return 0;
  auto* box = new QWidget(parent);
  record->Widget = box;
  // A box lies above the lists: it takes the clicks on it, which then go on
  // to the window as clicks on the skin around it would, never to the list
  // it hides.
  Set_Control_Colors(record->Id, rgb, rgb);
  box->show();
  return record->Id;
}
