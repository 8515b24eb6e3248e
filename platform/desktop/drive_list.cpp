#include "platform/desktop/drive_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "platform/desktop/control_table.h"
#include "platform/desktop/display_scale.h"
#include "platform/desktop/volumes.h"
#include "platform/desktop/x11_support.h"

namespace {

void Fill(ControlRecord& record, const std::string& shown);

// Reads the volumes again as it drops down: a medium may have come or gone.
class DriveCombo final : public QComboBox {
 public:
  DriveCombo(QWidget* parent, ControlId id) : QComboBox(parent), id_(id) {}

 protected:
  void showPopup() override {
    if (ControlRecord* record = Find_Control(id_)) Fill(*record, Drive_List_Drive(id_));
    QComboBox::showPopup();
    // The toolkit places the drop-down from where it believes the window to
    // be, which is the screen's corner until the window manager's placement
    // has come back to it: put it under the list where the display has it.
    int x = 0, y = 0;
    if (!X11_Screen_Origin(window(), x, y)) return;
    const QPoint off_by = QPoint(x, y) + mapTo(window(), QPoint(0, 0)) - mapToGlobal(QPoint(0, 0));
    if (!off_by.isNull()) view()->window()->move(view()->window()->pos() + off_by);
  }

  // Flat, like the folder lists beside it: the style's shading and frame line
  // would show between the masks laid over the list's edges.
  void paintEvent(QPaintEvent*) override {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(field, Qt::AlignLeft | Qt::AlignVCenter, currentText());
  }

 private:
  ControlId id_;
};

// Refills the entries without raising Change, keeping shown selected.
void Fill(ControlRecord& record, const std::string& shown) {
  auto* combo = static_cast<QComboBox*>(record.Widget);
  record.Quiet = true;
  combo->clear();
  for (const std::string& mount : Mounted_Volumes())
    combo->addItem(QFile::decodeName(mount.c_str()), QByteArray::fromStdString(mount));
  combo->setCurrentIndex(combo->findData(QByteArray::fromStdString(shown)));
  record.Quiet = false;
}

}  // namespace

ControlId Create_Drive_List(WindowId window, const std::string& path, void (*change)()) {
  QWidget* parent = Window_Widget(window);
  ControlRecord* record = parent ? New_Control(Control_DriveList, window) : nullptr;
  if (!record) return 0;
  const ControlId id = record->Id;
  auto* combo = new DriveCombo(parent, id);
  record->Widget = combo;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11 * Display_Scale());
  combo->setFont(font);
  Fill(*record, Volume_Of(path));
  record->Change = change;
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [id](int) {
    ControlRecord* r = Find_Control(id);
    if (r && !r->Quiet && r->Change) r->Change();
  });
  combo->show();
  return id;
}

std::string Drive_List_Drive(ControlId list) {
  ControlRecord* record = Find_Control(list);
  if (!record || record->Kind != Control_DriveList) return {};
  return static_cast<QComboBox*>(record->Widget)->currentData().toByteArray().toStdString();
}

void Set_Drive_List_Drive(ControlId list, const std::string& path) {
  ControlRecord* record = Find_Control(list);
  if (!record || record->Kind != Control_DriveList) return;
  auto* combo = static_cast<QComboBox*>(record->Widget);
  const QByteArray drive = QByteArray::fromStdString(Volume_Of(path));
  if (combo->findData(drive) < 0) Fill(*record, Drive_List_Drive(list));
  // Raises Change through the signal when the index moves.
  combo->setCurrentIndex(combo->findData(drive));
}
