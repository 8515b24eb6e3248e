// The option window's lists: what a folder list shows and raises, how the
// lists are laid out and masked, and a drive that is not ready.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "platform/desktop/control_table.h"
#include "platform/desktop/drive_list.h"
#include "platform/desktop/folder_list.h"
#include "platform/desktop/volumes.h"
#include "platform/desktop/window_table.h"
#include "tests/ui/desktop_fixture.h"
#include "tests/ui/sound_recorder.h"
#include "ui/mp3_option.h"
#include "ui/option_controls.h"

namespace {

namespace fs = std::filesystem;

// These casts do not check the type, so callers must pass a folder-list id here and a drive-list
// id to Drive_Widget.
QListWidget* Folder_Widget(ControlId id) { return static_cast<QListWidget*>(Find_Control(id)->Widget); }
QComboBox* Drive_Widget(ControlId id) { return static_cast<QComboBox*>(Find_Control(id)->Widget); }

// Lines as shown, leading indentation kept.
std::vector<std::string> Lines(ControlId id) {
  std::vector<std::string> lines;
  QListWidget* list = Folder_Widget(id);
  // Rows are read top to bottom, so an index into the result is the same row number that
  // currentRow() and item() use.
  for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
  return lines;
}

// Sounds_Played equal to Ring means exactly one ring02.wav cue since the last clear; the tests
// read that as one list event raised.
const std::vector<std::string> Ring{"ring02.wav"};

using OptionListsTest = DesktopTest;

TEST_F(OptionListsTest, FolderListShowsAncestorsThenSubfoldersAndOpensOne) {
  // The plain file below must not appear: the expected lines hold only folders.
  for (const char* name : {"beta", "Alpha", "gamma"}) fs::create_directory(folder_ + name);
  std::ofstream(folder_ + "not-a-folder.mp3") << "x";
  // Showing /tmp first makes the next call a real change, and clearing after it leaves only that
  // change's cue to count.
  ASSERT_TRUE(Set_Folder_List_Path(MP3_Dir, "/tmp"));
  Sounds_Played.clear();
  ASSERT_TRUE(Set_Folder_List_Path(MP3_Dir, folder_));
  EXPECT_EQ(Sounds_Played, Ring);  // Change, raised by the program
  // folder_ ends in a slash (see the check on List_Dir below), so parent_path() is the folder
  // itself and filename() its last name; each level down is indented two more spaces.
  const std::string leaf = fs::path(folder_).parent_path().filename().string();
  EXPECT_EQ(Lines(MP3_Dir), (std::vector<std::string>{"/", "  tmp", "    " + leaf, "      Alpha",
                                                      "      beta", "      gamma"}));
  // Row 2 is the leaf line, the folder now shown.
  EXPECT_EQ(Folder_Widget(MP3_Dir)->currentRow(), 2);  // the current folder

  // Opening a line, as a double click or Enter does.
  struct Case {
    const char* Name;
    int Row;
    std::string Want;
  };
  // Rows follow the listing above: row 4 is "      beta", row 1 "  tmp", row 0 "/"; an opened path
  // is reported without a trailing slash.
  const Case cases[] = {{"a subfolder", 4, folder_ + "beta"},
                        {"an ancestor", 1, "/tmp"},
                        {"the root", 0, "/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Sounds_Played.clear();
    QListWidget* list = Folder_Widget(MP3_Dir);
    // Emitting itemActivated reaches the same slots a double click or Enter would.
    emit list->itemActivated(list->item(c.Row));
    EXPECT_EQ(Folder_List_Path(MP3_Dir), c.Want);
    EXPECT_EQ(Sounds_Played, Ring);
    // Returning to folder_ gives every case the same listing, so the row numbers stay valid.
    ASSERT_TRUE(Set_Folder_List_Path(MP3_Dir, folder_));
  }
  // The other list still shows folder_ without its slash: opening lines in MP3_Dir left it alone.
  EXPECT_EQ(Folder_List_Path(List_Dir), folder_.substr(0, folder_.size() - 1));  // untouched
}

TEST_F(OptionListsTest, FolderListRaisesNothingWithoutAChange) {
  fs::create_directory(folder_ + "a");
  ASSERT_TRUE(Set_Folder_List_Path(MP3_Dir, folder_ + "a"));
  Sounds_Played.clear();
  // A trailing slash names the same folder: the call succeeds but raises no event.
  EXPECT_TRUE(Set_Folder_List_Path(MP3_Dir, folder_ + "a/"));   // the same folder
  EXPECT_FALSE(Set_Folder_List_Path(MP3_Dir, folder_ + "gone"));  // cannot be listed
  EXPECT_EQ(Folder_List_Path(MP3_Dir), folder_ + "a");
  EXPECT_TRUE(Sounds_Played.empty());
}

TEST_F(OptionListsTest, ScrollBarMovedByTheUserRaisesScroll) {
  // Thirty folders make the list taller than its view, which the check on maximum() confirms.
  for (int i = 0; i < 30; ++i) fs::create_directory(folder_ + "d" + std::to_string(100 + i));
  ASSERT_TRUE(Set_Folder_List_Path(List_Dir, folder_ + "d100"));
  ASSERT_TRUE(Set_Folder_List_Path(List_Dir, folder_));  // a refill moves the bar itself
  Sounds_Played.clear();
  QScrollBar* bar = Folder_Widget(List_Dir)->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // triggerAction moves the bar as a click on its track does, unlike the refill's own move made
  // before the clear.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(Sounds_Played, Ring);
}

TEST_F(OptionListsTest, ControlsArePlacedAndMaskedOverTheLists) {
  // The bottom edge of the MP3 drive list, in window pixels.
  const int drive_bottom = Control_Top(MP3_Drive) + Control_Height(MP3_Drive);
  EXPECT_GT(Control_Height(MP3_Drive), 10);
  // Blank(0) starts two pixels above that edge, so it covers the drive list's last rows; the probe
  // at drive_bottom lies inside it.
  EXPECT_EQ(Control_Top(Blank[0]), drive_bottom - 2);
  QWidget* window = Find_Window(MP3_Option)->Widget;
  // grab() renders the window with all its child widgets, so masks and lists show as the user sees
  // them.
  const QImage shown = window->grab().toImage();
  struct Probe {
    const char* Name;
    int X, Y;
    QRgb Want;
  };
  const Probe probes[] = {
      {"MP3 folder list ground", 100, 185, 0x151515},
      {"list folder list ground", 300, 185, 0x151515},
      {"Blank(0) under the drive lists", 120, drive_bottom, 0},
      {"Blank(1) on their top row", 300, 192, 0},
      {"Blank(2) left of the MP3 lists", 35, 150, 0},
      {"Blank(3) left of the list lists", 244, 100, 0},
      {"Blank(4) on MP3_Drive's button", 220, 200, 0},
      {"Blank(5) on List_Drive's button", 430, 200, 0},
  };
  // The mask drops alpha, so only the colour is compared; 0 is black.
  for (const Probe& p : probes)
    EXPECT_EQ(shown.pixel(p.X, p.Y) & 0xFFFFFF, p.Want) << p.Name;
  // The lists' text is grey; the current folder stands on the dark selection.
  QListWidget* list = Folder_Widget(MP3_Dir);
  EXPECT_EQ(list->palette().color(QPalette::Text).rgb() & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(list->palette().color(QPalette::Highlight).rgb() & 0xFFFFFF, 0x202020u);
}

TEST_F(OptionListsTest, MasksTakeClicksAwayFromTheListsUnderThem) {
  QWidget* window = Find_Window(MP3_Option)->Widget;
  // Blank(4) and Blank(5) hide the drive lists' drop-down buttons: a click
  // there must not open a drop-down.
  for (const QPoint at : {QPoint(220, 200), QPoint(430, 200)}) {
    // childAt gives the topmost child at the point, which is the mask when one covers the
    // drop-down button.
    QWidget* under = window->childAt(at);
    ASSERT_NE(under, nullptr);
    // The click must be given in the child's own coordinates.
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(window, at));
    // Lets a drop-down open now, if the click reached one, before checking.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << at.x() << "," << at.y();
    // Closes any popup that did open, so it cannot spoil the second point or later tests.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
  }
}

// Answers the message box the program shows, noting what it said.
struct BoxSeen {
  QString Text, Title;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  // The number of boxes answered; the tests expect one or none.
  int Count = 0;
};

// The box runs its own event loop, so this timer still fires while the call that showed it waits;
// the lambda keeps a reference to seen, which must be declared before the timer so it outlives it.
void Answer_Boxes(QTimer& timer, BoxSeen& seen) {
  QObject::connect(&timer, &QTimer::timeout, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Ticks with no message box open do nothing.
    if (!box) return;
    seen = {box->text(), box->windowTitle(), box->icon(), seen.Count + 1};
    box->button(QMessageBox::Ok)->click();
  });
  timer.start(20);
}

TEST_F(OptionListsTest, DriveThatCannotBeListedIsReportedAndTheListReturns) {
  const std::string gone = folder_ + "unplugged";  // listed as mounted, not there
  Add_Extra_Volume(gone);
  const std::string start_drive = Drive_List_Drive(MP3_Drive);
  const std::string start_path = Folder_List_Path(MP3_Dir);
  // The MP3 list starts on folder_'s volume, the drive it must fall back to.
  ASSERT_EQ(start_drive, Volume_Of(folder_));
  BoxSeen seen;
  QTimer answer;
  Answer_Boxes(answer, seen);
  Sounds_Played.clear();
  // Returns only after the box has been answered, so everything below sees the final state.
  Set_Drive_List_Drive(MP3_Drive, gone);  // as the user's choice would

  EXPECT_EQ(seen.Count, 1);
  EXPECT_EQ(seen.Text.toStdU16String(),
            u"ドライブ " + QString::fromStdString(gone).toStdU16String() +
                u" が準備されていません。\r\nディスクを確認してください。");
  EXPECT_EQ(seen.Title, QString::fromUtf8("ディスク読み込みエラー"));
  EXPECT_EQ(seen.Icon, QMessageBox::Critical);
  // The stored drive, the combo text and the folder all return to where they stood.
  EXPECT_EQ(Drive_List_Drive(MP3_Drive), start_drive);
  EXPECT_EQ(Drive_Widget(MP3_Drive)->currentText().toStdString(), start_drive);
  EXPECT_EQ(Folder_List_Path(MP3_Dir), start_path);
  EXPECT_EQ(Sounds_Played, Ring);  // the handler's second run, for the old drive
  // The list drive, on the same volume, is untouched.
  EXPECT_EQ(Drive_List_Drive(List_Drive), start_drive);
}

TEST_F(OptionListsTest, DriveShowsTheFolderLastShownThere) {
  const std::string stick = folder_ + "stick";
  fs::create_directories(stick + "/music");
  fs::create_directory(folder_ + "here");
  Add_Extra_Volume(stick);
  // Shown here first, so this folder is what the home drive must bring back.
  ASSERT_TRUE(Set_Folder_List_Path(List_Dir, folder_ + "here"));
  const std::string home_drive = Drive_List_Drive(List_Drive);
  BoxSeen seen;
  QTimer answer;
  Answer_Boxes(answer, seen);

  struct Step {
    const char* Name;
    std::string Drive;  ///< chosen in List_Drive
    std::string Open;   ///< then opened in List_Dir; empty: none
    std::string Want;   ///< List_Dir's path after the choice
  };
  const Step steps[] = {
      {"first time on the drive: its root", stick, stick + "/music", stick},
      {"back: the folder shown there before", home_drive, "", folder_ + "here"},
      {"again: the subfolder opened there", stick, "", stick + "/music"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    Sounds_Played.clear();
    Set_Drive_List_Drive(List_Drive, s.Drive);
    EXPECT_EQ(Folder_List_Path(List_Dir), s.Want);
    // Each drive choice gives two cues.
    EXPECT_EQ(Sounds_Played, (std::vector<std::string>{"ring02.wav", "ring02.wav"}));
    // Opening comes after the checks, so its folder is the one the next step expects to get back.
    if (!s.Open.empty()) {
      ASSERT_TRUE(Set_Folder_List_Path(List_Dir, s.Open));
    }
  }
  // Every drive here exists, so no box is shown.
  EXPECT_EQ(seen.Count, 0);
}

}  // namespace
