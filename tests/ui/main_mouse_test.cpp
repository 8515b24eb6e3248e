// What a release on the main window does, for each state of the window.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "list/off_interface.h"
#include "list/settings.h"
#include "list/status_sink.h"
#include "platform/desktop/folder_list.h"
#include "platform/desktop/selection_colors.h"
#include "platform/desktop/volumes.h"
#include "platform/desktop/window_table.h"
#include "tests/ui/desktop_fixture.h"
#include "tests/ui/sound_recorder.h"
#include "ui/highlight_colors.h"
#include "ui/hit_regions.h"
#include "ui/list_run.h"
#include "ui/main_mouse.h"
#include "ui/mp3_main.h"
#include "ui/mp3_option.h"
#include "ui/option_controls.h"
#include "ui/option_mouse.h"
#include "ui/status_display.h"

namespace {

// The job's lines, taken down instead of typed.
std::vector<std::u16string> Lines;
/// A run's sink that takes its lines down instead of typing them.
StatusSink Taking_Down() {
  StatusSink sink;
  sink.Show = [](StatusLine line, int32_t count) { Lines.push_back(Shown_Text(Status_Text(line, count))); };
  return sink;
}

struct Spot {
  const char* Name;
  double X, Y;
};
const Spot OnOption{"option entry", 200, 45};
const Spot OnAbout{"about entry", 184, 75};
const Spot OnQuit{"quit entry", 258, 78};
const Spot OnGo{"go button", 92, 133};

class MainReleaseTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Lines.clear();
    Run_Sink = Taking_Down;
  }
  void TearDown() override {
    Busy = False;
    Run_Sink = Status_Panel;
    DesktopTest::TearDown();
  }
  void Release_At(const Spot& spot, int16_t button = 1) {
    Record_Pointer(0, 0, spot.X, spot.Y);
    Main_MouseUp(button, 0, spot.X, spot.Y);
  }
};

TEST_F(MainReleaseTest, AboutEntryShowsThePanelAndAnyReleaseClosesIt) {
  Release_At(OnAbout);
  EXPECT_EQ(AboutShown, True);
  EXPECT_EQ(Sounds_Played, std::vector<std::string>{"ring02.wav"});
  // A release on the go button only closes the panel: no job starts.
  Release_At(OnGo);
  EXPECT_EQ(AboutShown, False);
  EXPECT_TRUE(Lines.empty());
}

TEST_F(MainReleaseTest, QuitWithAboutPanelUpFirstClosesThePanelThenQuits) {
  AboutShown = True;
  Release_At(OnQuit);
  EXPECT_EQ(AboutShown, False);
  EXPECT_EQ(Window_Count(), 2);
  EXPECT_TRUE(Sounds_Played.empty());

  Release_At(OnQuit);
  EXPECT_EQ(Sounds_Played, std::vector<std::string>{"ring02.wav"});
  EXPECT_EQ(Window_Count(), 0);
  EXPECT_EQ(MP3_Main, 0);
  EXPECT_EQ(Selection_Color(Selection_Highlight), SavedHighlightColors[0]);
  EXPECT_NE(Selection_Color(Selection_Highlight), 0x202020u);
}

TEST_F(MainReleaseTest, NothingActsWhileBusyOrInactive) {
  struct State {
    const char* Name;
    Flag Active, IsBusy;
  };
  const State states[] = {{"busy", True, True}, {"inactive", False, False}};
  // Should the option window open after all, close it again instead of hanging.
  static bool option_opened = false;
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (!Window_Visible(MP3_Option)) return;
    option_opened = true;
    Hide_Window(MP3_Option);
  });
  guard.start(100);
  for (const State& state : states)
    for (const Spot& spot : {OnOption, OnAbout, OnQuit, OnGo}) {
      SCOPED_TRACE(testing::Message() << state.Name << ", " << spot.Name);
      MainActive = state.Active;
      Busy = state.IsBusy;
      Release_At(spot);
      EXPECT_EQ(AboutShown, False);
      EXPECT_TRUE(Lines.empty());
      EXPECT_EQ(Window_Count(), 2);
      EXPECT_FALSE(option_opened);
      EXPECT_TRUE(Sounds_Played.empty());
    }
}

TEST_F(MainReleaseTest, OnlyQuitActsWhileTheJobWaitsOnReads) {
  MainActive = True;
  Busy = True;
  WaitingOnReads = True;
  for (const Spot& spot : {OnOption, OnAbout, OnGo}) {
    SCOPED_TRACE(spot.Name);
    Release_At(spot);
    EXPECT_EQ(AboutShown, False);
    EXPECT_TRUE(Lines.empty());
    EXPECT_EQ(Window_Count(), 2);
    EXPECT_TRUE(Sounds_Played.empty());
  }
  Release_At(OnQuit);
  WaitingOnReads = False;
  EXPECT_EQ(Sounds_Played, std::vector<std::string>{"ring02.wav"});
  EXPECT_EQ(Window_Count(), 0);
  EXPECT_EQ(MP3_Main, 0);
}

TEST_F(MainReleaseTest, GoButtonRunsTheListJob) {
  const std::string mp3 = folder_ + "mp3/";
  std::filesystem::create_directory(mp3);
  std::ofstream(mp3 + "a.mp3") << std::string(200, 'x');
  Settings.Mp3Folder = mp3;
  Settings.ListFolder = folder_;
  Release_At(OnGo);
  ASSERT_FALSE(Lines.empty());
  EXPECT_EQ(Lines.front(), u"Searching MP3 extension file.");
  EXPECT_EQ(Lines.back(), u"Thanx!!");
  EXPECT_EQ(Busy, False);
  EXPECT_TRUE(std::filesystem::exists(folder_ + "mp3.txt"));
}

// The right button is the desktop's menu's; the others act alike.
TEST_F(MainReleaseTest, RightButtonOpensTheMenuAndTheOthersActAlikeThroughTheWindow) {
  QWidget* window = Find_Window(MP3_Main)->Widget;
  QTest::mouseMove(window, QPoint(200, 65));
  // The menu holds the press until it closes: close it once it is up.
  QString menu_title;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      menu_title = menu->windowTitle();
      menu->close();
    }
  });
  closer.start(20);
  QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(200, 65));
  closer.stop();
  EXPECT_EQ(menu_title.toStdString(), "Quaveron menu") << "the right button opened no menu";
  EXPECT_EQ(AboutShown, False) << "the right button acted on the about entry";
  QTest::mouseClick(window, Qt::MiddleButton, Qt::NoModifier, QPoint(200, 65));
  EXPECT_EQ(AboutShown, True);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 65));
  EXPECT_EQ(AboutShown, False);
}

TEST_F(MainReleaseTest, ClickOnAnInactiveWindowActsNormally) {
  QWidget other;  // another program's window takes the focus
  other.setGeometry(0, 0, 50, 50);
  other.show();
  other.activateWindow();
  // Five seconds guard against a focus that never moves; how soon it moves
  // is a figure of ui_bench.
  for (int i = 0; i < 500 && MainActive == True; ++i) Wait_Ms(10);
  ASSERT_EQ(MainActive, False);

  QWidget* window = Find_Window(MP3_Main)->Widget;
  // Not where another test left the pointer: a "move" to the same place is dropped.
  QTest::mouseMove(window, QPoint(210, 70));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(210, 70));
  EXPECT_EQ(AboutShown, True);
  Wait_Ms(100);  // and the window stays active once the focus has settled
  EXPECT_EQ(MainActive, True);
}

TEST_F(MainReleaseTest, OptionEntryShowsTheOptionWindowCentredUntilItsCloseArrow) {
  // Dragged away and shrunk: the entry must bring it back whole and centred.
  Set_Window_Twips(MP3_Option, TwipsBox{150, 300, 1500, 1500});
  TwipsBox shown{};
  bool visible = false;
  QTimer::singleShot(50, [&] {
    visible = Window_Visible(MP3_Option);
    shown = Window_Twips(MP3_Option);
    Record_Pointer(0, 0, 400, 372);  // the close arrow, in option-window pixels
    Option_MouseUp(1, 0, 400, 372);
  });
  Release_At(OnOption);  // returns once the option window is hidden
  EXPECT_TRUE(visible);
  EXPECT_DOUBLE_EQ(shown.Width, 460 * 15.0);
  EXPECT_DOUBLE_EQ(shown.Height, 390 * 15.0);
  EXPECT_DOUBLE_EQ(shown.Left, (Screen_Width_Twips() - 460 * 15.0) / 2);
  EXPECT_DOUBLE_EQ(shown.Top, (Screen_Height_Twips() - 390 * 15.0) / 2);
  EXPECT_FALSE(Window_Visible(MP3_Option));
  EXPECT_EQ(Sounds_Played, std::vector<std::string>{"ring02.wav"});
  // The pointer now holds option-window coordinates; nothing else fired.
  EXPECT_EQ(AboutShown, False);
  EXPECT_EQ(Window_Count(), 2);
}

TEST_F(MainReleaseTest, ListThatCannotBeWrittenIsToldBeforeAnyFolderIsSearched) {
  struct Case {
    const char* Name;
    std::string ListFolder;
    const char* Blocker;  ///< made a folder where the list would go; null: none
  };
  const Case cases[] = {
      {"list folder missing", folder_ + "missing/", nullptr},
      {"a folder where the list goes", folder_, "mp3.txt"},
  };
  std::ofstream(folder_ + "a.mp3") << std::string(200, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Blocker) std::filesystem::create_directory(folder_ + c.Blocker);
    Settings.Mp3Folder = folder_;
    Settings.ListFolder = c.ListFolder;
    Lines.clear();
    Release_At(OnGo);
    EXPECT_EQ(Lines, (std::vector<std::u16string>{u"The list could not be written.", u"No list was written.",
                                                   u"Thanx!!"}));
    EXPECT_EQ(Busy, False);
  }
}

TEST_F(MainReleaseTest, CloseRequestOfTheWindowManagerActsLikeTheQuitEntry) {
  struct Case {
    const char* Name;
    Flag IsBusy, Waiting;
    bool Quits;
  };
  // While a line is typed the quit entry is inert, and so is a close request.
  const Case cases[] = {{"typing a line", True, False, false},
                        {"waiting on reads", True, True, true},
                        {"idle and inactive", False, False, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (MP3_Main == 0) {
      Clear_Extra_Volumes();
      SetUp();
    }
    Sounds_Played.clear();
    MainActive = False;  // a taskbar's close comes while another window is active
    Busy = c.IsBusy;
    WaitingOnReads = c.Waiting;
    Find_Window(MP3_Main)->Widget->close();  // as the window manager asks
    Wait_Ms(50);
    WaitingOnReads = False;
    Busy = False;
    EXPECT_EQ(Window_Count(), c.Quits ? 0 : 2);
    EXPECT_EQ(Sounds_Played, c.Quits ? std::vector<std::string>{"ring02.wav"} : std::vector<std::string>{});
  }
}

TEST_F(MainReleaseTest, EscapeClosesTheAboutPanelAndTheOptionWindow) {
  Release_At(OnAbout);
  ASSERT_EQ(AboutShown, True);
  QTest::keyClick(Find_Window(MP3_Main)->Widget, Qt::Key_Escape);
  EXPECT_EQ(AboutShown, False);

  struct Case {
    const char* Name;
    void (*Ask)(QWidget* option);
  };
  const Case cases[] = {
      {"Escape", [](QWidget* option) { QTest::keyClick(option, Qt::Key_Escape); }},
      {"the window manager's close", [](QWidget* option) { option->close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::create_directory(folder_ + "chosen");
    ASSERT_TRUE(Set_Folder_List_Path(MP3_Dir, folder_ + "chosen"));
    Settings.Mp3Folder.clear();
    bool asked = false;
    QTimer::singleShot(50, [&] {
      asked = Window_Visible(MP3_Option);
      c.Ask(Find_Window(MP3_Option)->Widget);
    });
    QTimer guard;  // should the window stay, close it by its arrow instead of hanging
    QObject::connect(&guard, &QTimer::timeout, [] {
      Record_Pointer(0, 0, 400, 372);
      Option_MouseUp(1, 0, 400, 372);
    });
    guard.start(2000);
    MainActive = True;  // the focus may not be back from the last opening yet
    Release_At(OnOption);  // returns once the option window is hidden
    guard.stop();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(Window_Visible(MP3_Option));
    EXPECT_EQ(Settings.Mp3Folder, folder_ + "chosen/");  // kept, as the arrow keeps it
    EXPECT_EQ(Window_Count(), 2);
    std::filesystem::remove(folder_ + "chosen");
  }
}

}  // namespace
