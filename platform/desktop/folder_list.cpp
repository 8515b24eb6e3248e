#include "platform/desktop/folder_list.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "platform/desktop/control_table.h"
#include "platform/desktop/display_scale.h"
#include "platform/desktop/folder_reading.h"
#include "platform/desktop/volumes.h"

namespace {

constexpr int IndentSpaces = 2;  // per level of the tree
constexpr int PathRole = Qt::UserRole;
// How long a folder may take to be listed before the list shows it as not
// answering (and fills it in when the answer comes), as the drive lists
// wait for a volume.
constexpr std::chrono::milliseconds AnswerTime{250};
// How often a list looks whether a late answer has come.
constexpr int LookMs = 30;

// Per list and volume, the folder it last showed there.
std::map<std::pair<ControlId, std::string>, std::string> LastShown;

std::string Clean(const std::string& path) {
  std::string clean = QFile::encodeName(QDir::cleanPath(QFile::decodeName(path.c_str()))).toStdString();
  return clean.empty() ? "/" : clean;
}

QListWidgetItem* Add_Line(QListWidget* list, const QString& name, const std::string& path,
                          int depth, QStyle::StandardPixmap icon) {
  auto* item = new QListWidgetItem(list->style()->standardIcon(icon),
                                   QString(depth * IndentSpaces, u' ') + name, list);
  item->setData(PathRole, QByteArray::fromStdString(path));
  return item;
}

// A line that says why no subfolders show; it names no folder and cannot be
// chosen or opened.
void Add_Note(QListWidget* list, const QString& note, int depth) {
  auto* item = new QListWidgetItem(QString(depth * IndentSpaces, u' ') + note, list);
  item->setFlags(Qt::NoItemFlags);
}

int Depth_Of(const std::string& path) {
  return path == "/" ? 0 : static_cast<int>(std::count(path.begin(), path.end(), '/'));
}

// The folders directly below the current one as the reading found them, or
// a note while there are none to show.
void Fill_Below(ControlRecord& record) {
  auto* list = static_cast<QListWidget*>(record.Widget);
  const int depth = Depth_Of(record.Path);
  // What stood below the current folder goes: a note, or nothing yet.
  while (list->count() > depth + 1) delete list->takeItem(depth + 1);
  const ReadState state = record.Reading ? FolderReading_State(*record.Reading) : ReadState::Failed;
  if (state == ReadState::Failed) return Add_Note(list, QStringLiteral("(cannot be read)"), depth + 1);
  if (state == ReadState::Reading) return Add_Note(list, QStringLiteral("(not answering)"), depth + 1);
  std::vector<QString> names;
  for (const std::string& name : FolderReading_Names(*record.Reading)) names.push_back(QFile::decodeName(name.c_str()));
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
  });
  const std::string prefix = record.Path == "/" ? "/" : record.Path + "/";
  const bool quiet = record.Quiet;
  record.Quiet = true;
  for (const QString& name : names)
    Add_Line(list, name, prefix + QFile::encodeName(name).toStdString(), depth + 1, QStyle::SP_DirClosedIcon);
  record.Quiet = quiet;
}

// The ancestors down to the current folder, then what lies below it.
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
  Fill_Below(record);
  list->setCurrentItem(current);
  list->scrollToItem(current);
  record.Quiet = false;
}

// Fills in an answer that came after the list showed its folder as not answering.
void Look_For_Answer(ControlId id, QTimer* look) {
  ControlRecord* record = Find_Control(id);
  if (!record || !record->Reading || FolderReading_State(*record->Reading) == ReadState::Reading) return;
  look->stop();
  Fill_Below(*record);
}

/// Makes path the current folder. False, with nothing changed, when the
/// folder answers that it cannot be listed; one that does not answer in time
/// is shown without its subfolders until it does. keep_unreadable shows
/// even a folder that cannot be listed (the folder the program started in).
bool Show(ControlRecord& record, const std::string& wanted, bool keep_unreadable = false) {
  const std::string path = Clean(wanted);
  auto reading = Start_FolderReading(path);
  const ReadState state = Wait_FolderReading(*reading, AnswerTime);
  if (state == ReadState::Failed && !keep_unreadable) return false;
  LastShown[{record.Id, Volume_Of(path)}] = path;
  const bool changed = path != record.Path;
  record.Path = path;
  record.Reading = std::move(reading);
  // The same folder again is read again (it may answer now), but is no change.
  if (changed) Fill(record);
  else Fill_Below(record);
  if (state == ReadState::Reading)
    if (auto* look = record.Widget->findChild<QTimer*>()) look->start(LookMs);
  if (changed && record.Change) record.Change();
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
  font.setPixelSize(11 * Display_Scale());
  list->setFont(font);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setIconSize(QSize(12, 12) * Display_Scale());
  auto* look = new QTimer(list);
  QObject::connect(look, &QTimer::timeout, list, [id, look] { Look_For_Answer(id, look); });
  // The folder as given, even when it cannot be read: a run in it then says
  // so, rather than quietly listing another folder.
  Show(*record, path.empty() ? "/" : path, true);
  record->Change = events.Change;
  record->Scroll = events.Scroll;

  QObject::connect(list, &QListWidget::itemActivated, list, [id](QListWidgetItem* item) {
    const std::string path = item->data(PathRole).toByteArray().toStdString();
    if (ControlRecord* r = Find_Control(id); r && !path.empty()) Show(*r, path);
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
