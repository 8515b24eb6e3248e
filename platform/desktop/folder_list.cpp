#include "platform/desktop/folder_list.h"

#include <dirent.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <map>
#include <utility>

#include "platform/desktop/control_table.h"
#include "platform/desktop/volumes.h"

namespace {

constexpr int IndentSpaces = 2;  // per level of the tree
constexpr int PathRole = Qt::UserRole;

// Per list and volume, the folder it last showed there.
std::map<std::pair<ControlId, std::string>, std::string> LastShown;

std::string Clean(const std::string& path) {
  std::string clean = QFile::encodeName(QDir::cleanPath(QFile::decodeName(path.c_str()))).toStdString();
  return clean.empty() ? "/" : clean;
}

bool Listable(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return false;
  closedir(dir);
  return true;
}

QListWidgetItem* Add_Line(QListWidget* list, const QString& name, const std::string& path,
                          int depth, QStyle::StandardPixmap icon) {
  auto* item = new QListWidgetItem(list->style()->standardIcon(icon),
                                   QString(depth * IndentSpaces, u' ') + name, list);
  item->setData(PathRole, QByteArray::fromStdString(path));
  return item;
}

// The ancestors down to the current folder, then the folders directly below it.
void Fill(ControlRecord& record) {
  auto* list = static_cast<QListWidget*>(record.Widget);
  record.Quiet = true;
  list->clear();
  const std::string& path = record.Path;
  QListWidgetItem* current = Add_Line(list, QStringLiteral("/"), "/", 0, QStyle::SP_DirOpenIcon);
  int depth = 0;
  for (size_t start = 1; start < path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    current = Add_Line(list, QFile::decodeName(path.substr(start, end - start).c_str()),
                       path.substr(0, end), ++depth, QStyle::SP_DirOpenIcon);
    start = end + 1;
  }
  const QDir dir(QFile::decodeName(path.c_str()));
  const std::string prefix = path == "/" ? "/" : path + "/";
  for (const QString& name :
       dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
    Add_Line(list, name, prefix + QFile::encodeName(name).toStdString(), depth + 1,
             QStyle::SP_DirClosedIcon);
  list->setCurrentItem(current);
  list->scrollToItem(current);
  record.Quiet = false;
}

bool Show(ControlRecord& record, const std::string& wanted) {
  const std::string path = Clean(wanted);
  if (!Listable(path)) return false;
  LastShown[{record.Id, Volume_Of(path)}] = path;
  if (path == record.Path) return true;
  record.Path = path;
  Fill(record);
  if (record.Change) record.Change();
  return true;
}

}  // namespace

ControlId Create_Folder_List(WindowId window, const std::string& path, FolderListEvents events) {
  QWidget* parent = Window_Widget(window);
  ControlRecord* record = parent ? New_Control(Control_FolderList, window) : nullptr;
  if (!record) return 0;
  const ControlId id = record->Id;
  for (auto it = LastShown.begin(); it != LastShown.end();)
    it = it->first.first == id ? LastShown.erase(it) : std::next(it);

  auto* list = new QListWidget(parent);
  record->Widget = list;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  list->setFont(font);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setIconSize(QSize(12, 12));
  Show(*record, Listable(Clean(path)) ? path : "/");
  record->Change = events.Change;
  record->Scroll = events.Scroll;

  QObject::connect(list, &QListWidget::itemActivated, list, [id](QListWidgetItem* item) {
    if (ControlRecord* r = Find_Control(id))
      Show(*r, item->data(PathRole).toByteArray().toStdString());
  });
  // Actions are the user's doing (arrows, page, drag, wheel); the bar also
  // moves when the list is refilled or resized, and that is no Scroll.
  QObject::connect(list->verticalScrollBar(), &QScrollBar::actionTriggered, list, [id](int) {
    ControlRecord* r = Find_Control(id);
    if (r && !r->Quiet && r->Scroll) r->Scroll();
  });
  list->show();
  return id;
}

std::string Folder_List_Path(ControlId list) {
  ControlRecord* record = Find_Control(list);
  return record && record->Kind == Control_FolderList ? record->Path : std::string();
}

bool Set_Folder_List_Path(ControlId list, const std::string& path) {
  ControlRecord* record = Find_Control(list);
  if (!record || record->Kind != Control_FolderList) return false;
  return Show(*record, path);
}

bool Set_Folder_List_Drive(ControlId list, const std::string& drive) {
  ControlRecord* record = Find_Control(list);
  if (!record || record->Kind != Control_FolderList) return false;
  const auto last = LastShown.find({list, drive});
  // The folder shown last may have gone since; the root is still there.
  if (last != LastShown.end() && Show(*record, last->second)) return true;
  return Show(*record, drive);
}
