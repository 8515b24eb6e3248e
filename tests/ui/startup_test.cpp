// Start-up and shutdown: sizes and places, the activation hook, the
// selection colours and the folders.
#include <stdlib.h>

#include <filesystem>

#include "list/settings.h"
#include "platform/desktop/selection_colors.h"
#include "platform/desktop/surface_image.h"
#include "platform/desktop/window_proc.h"
#include "tests/ui/desktop_fixture.h"
#include "ui/highlight_colors.h"
#include "ui/list_run.h"
#include "ui/mp3_main.h"
#include "ui/mp3_option.h"
#include "ui/shut_down.h"
#include "ui/startup.h"

namespace {

using StartUpTest = DesktopTest;

// Sizes are given in pixels and read back in twips, 15 to a pixel: the main window's 280 by 140
// must read 4200 by 2100.
TEST_F(StartUpTest, WindowsHavePixelSizesAndAreCentred) {
  struct Case {
    const char* Name;
    WindowId Window;
    double Width, Height;
    bool Visible;
  };
  const Case cases[] = {{"main", MP3_Main, 280, 140, true}, {"option", MP3_Option, 460, 390, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TwipsBox box = Window_Twips(c.Window);
    EXPECT_DOUBLE_EQ(box.Width, c.Width * 15);
    EXPECT_DOUBLE_EQ(box.Height, c.Height * 15);
    // Centred to within 7.5 twips, half a pixel, so a leftover that does not split evenly between
    // the two sides still passes.
    EXPECT_NEAR(box.Left, (Screen_Width_Twips() - box.Width) / 2, 7.5);
    EXPECT_NEAR(box.Top, (Screen_Height_Twips() - box.Height) / 2, 7.5);
    EXPECT_EQ(Window_Visible(c.Window), c.Visible);
  }
  // Start-up sets both folders to the fixture's folder_.
  EXPECT_EQ(Settings.Mp3Folder, folder_);
  EXPECT_EQ(Settings.ListFolder, folder_);
}

TEST_F(StartUpTest, OnlyActivationMessagesChangeMainActive) {
  struct Case {
    uint32_t Msg;
    int32_t WParam;
    Flag Want;
  };
  // The order matters: each message other than Msg_Activate comes with a wparam that would flip
  // the value the case before left, so an unchanged MainActive shows it was ignored; 0x0007 with
  // Activate_Active follows an inactive case and must still leave False.
  const Case cases[] = {
      {Msg_Activate, Activate_Inactive, False}, {0x0007, Activate_Active, False},
      {Msg_Activate, Activate_ClickActive, True}, {0x0086, Activate_Inactive, True},
      {Msg_Activate, 0x10000, True},  // compared whole: not WA_INACTIVE
      {Msg_Activate, Activate_Inactive, False}, {Msg_Activate, Activate_Active, True},
  };
  const QImage dimmed = Noise_Picture("Main_NF.gif");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "msg " << c.Msg << " wparam " << c.WParam);
    Send_Window_Message(MP3_Main, c.Msg, c.WParam, 0);
    EXPECT_EQ(MainActive, c.Want);
    // The title strip follows at once, without waiting for a tick.
    const QImage image = Main_Image();
    // The top 280 by 30 strip equals the dimmed picture exactly when the window is inactive.
    EXPECT_EQ(image.copy(0, 0, 280, 30) == dimmed, c.Want == False);
  }
}

TEST_F(StartUpTest, ShutDownPutsEverythingBack) {
  // While the test runs the selection colours are 0x202020 and 0x606060; Shut_Down must bring back
  // those saved in SavedHighlightColors.
  EXPECT_EQ(Selection_Color(Selection_Highlight), 0x202020u);
  EXPECT_EQ(Selection_Color(Selection_HighlightText), 0x606060u);
  // Read before Shut_Down, so the last check asks about the window the test ran with.
  const WindowId main_window = MP3_Main;
  Shut_Down();
  EXPECT_EQ(Selection_Color(Selection_Highlight), SavedHighlightColors[0]);
  EXPECT_EQ(Selection_Color(Selection_HighlightText), SavedHighlightColors[1]);
  // Were they equal, restoring could not be told from leaving the test colours in place.
  EXPECT_NE(SavedHighlightColors[0], 0x202020u);
  EXPECT_EQ(RedrawTimerId, 0);
  EXPECT_EQ(Window_Count(), 0);
  EXPECT_EQ(Set_Window_Proc(main_window, nullptr), nullptr);  // the window is gone
}

// Only 1 and 0 act: 1 puts 0x202020 in place and 0 restores the saved colours, while 2 and -1
// leave whatever is current.
TEST(HighlightColors, OnlyModesOneAndZeroDoAnything) {
  const uint32_t before = Selection_Color(Selection_Highlight);
  Set_HighlightColors(2);
  EXPECT_EQ(Selection_Color(Selection_Highlight), before);
  Set_HighlightColors(1);
  EXPECT_EQ(Selection_Color(Selection_Highlight), 0x202020u);
  Set_HighlightColors(-1);
  EXPECT_EQ(Selection_Color(Selection_Highlight), 0x202020u);
  Set_HighlightColors(0);
  EXPECT_EQ(Selection_Color(Selection_Highlight), before);
  EXPECT_EQ(Selection_Color(Selection_HighlightText), SavedHighlightColors[1]);
}

TEST(FolderAtStart, RootGetsNoSecondSlash) {
  std::filesystem::current_path("/");
  Start_Up();
  EXPECT_EQ(Settings.Mp3Folder, "/");
  EXPECT_EQ(Settings.ListFolder, "/");
  Shut_Down();
}

// The working folder is made, entered and deleted, so Start_Up reads a current folder that no
// longer exists.
TEST(FolderAtStart, FolderThatIsGoneIsNeverTakenForTheRoot) {
  char pattern[] = "/tmp/quaveron-gone-XXXXXX";
  const std::string gone = mkdtemp(pattern);
  std::filesystem::current_path(gone);
  std::filesystem::remove(gone);
  Start_Up();
  // No folder until one is chosen: a run then says the MP3 folder cannot be read.
  EXPECT_EQ(Settings.Mp3Folder, "");
  EXPECT_EQ(Settings.ListFolder, "");
  Shut_Down();
  // Leaves the deleted folder so later tests do not start from it.
  std::filesystem::current_path("/");
}

}  // namespace
