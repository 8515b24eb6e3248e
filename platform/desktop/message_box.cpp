/*
 * Converts the UTF-16 strings to QString and runs a QMessageBox over the owner's widget until it
 * is dismissed.
 */
#include "platform/desktop/message_box.h"

#include <QMessageBox>

#include "platform/desktop/control_table.h"

namespace {

QString Text(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void Show_Message(WindowId owner, const std::u16string& text, const std::u16string& title,
                  MessageIcon icon) {
  // Any icon value other than Message_Critical shows no icon.
  const QMessageBox::Icon shown = icon == Message_Critical ? QMessageBox::Critical : QMessageBox::NoIcon;
  QMessageBox box(shown, Text(title), Text(text), QMessageBox::Ok, Window_Widget(owner));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
