#include "platform/desktop/control_table.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QWidget>
#include <array>

#include "platform/desktop/display_scale.h"
#include "platform/slot_table.h"
#include "platform/desktop/window_table.h"

namespace {

constexpr int MaxControls = 32;
std::array<ControlRecord, MaxControls> Controls{};

// The application's palette with the control's own ground and text: a widget
// with a palette of its own no longer follows the application's, so the
// selection colours are taken over here each time.
void Apply_Colors(const ControlRecord& record) {
  const QColor back = QColor::fromRgb(record.Ground | 0xFF000000u);
  const QColor fore = QColor::fromRgb(record.Text | 0xFF000000u);
  QPalette palette = QApplication::palette();
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
    palette.setColor(role, back);
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    palette.setColor(role, fore);
  record.Widget->setPalette(palette);
  record.Widget->setAutoFillBackground(true);
  // A drop-down's popup is a window of its own and does not inherit the palette.
  if (auto* combo = qobject_cast<QComboBox*>(record.Widget)) combo->view()->setPalette(palette);
}

}  // namespace

ControlRecord* New_Control(ControlKind kind, WindowId window) {
  if (!Find_Window(window)) return nullptr;
  ControlRecord* record = Take_Slot(Controls);
  if (!record) return nullptr;
  record->Kind = kind;
  record->Window = window;
  return record;
}

ControlRecord* Find_Control(ControlId id) { return Slot_Of(Controls, id); }

void Forget_Controls(WindowId window) {
  for (ControlRecord& record : Controls)
    if (record.Id != 0 && record.Window == window) record = ControlRecord{};
}

QWidget* Window_Widget(WindowId window) {
  WindowRecord* record = Find_Window(window);
  return record ? record->Widget : nullptr;
}

// The program places controls in image pixels; each is Display_Scale()
// screen pixels a side.
void Place_Control(ControlId control, int left, int top, int width, int height) {
  ControlRecord* record = Find_Control(control);
  if (!record) return;
  const int n = Display_Scale();
  // A height of its own is taken up to whole image pixels, so that what the
  // program lays against its bottom meets it exactly.
  const int screen_height = height > 0 ? height * n : (record->Widget->sizeHint().height() + n - 1) / n * n;
  record->Widget->setGeometry(left * n, top * n, width * n, screen_height);
}

int Control_Height(ControlId control) {
  ControlRecord* record = Find_Control(control);
  return record ? record->Widget->height() / Display_Scale() : 0;
}

int Control_Top(ControlId control) {
  ControlRecord* record = Find_Control(control);
  return record ? record->Widget->y() / Display_Scale() : 0;
}

void Set_Control_Colors(ControlId control, uint32_t ground, uint32_t text) {
  ControlRecord* record = Find_Control(control);
  if (!record) return;
  record->Ground = ground;
  record->Text = text;
  Apply_Colors(*record);
}

void Reapply_Control_Colors() {
  for (ControlRecord& record : Controls)
    if (record.Id != 0) Apply_Colors(record);
}
