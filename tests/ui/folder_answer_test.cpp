// Folder lists on folders that cannot be read, that answer late or never:
// each list shows its folder as given and the program goes on. The shares
// are mounted by share_folders_test.sh, which names them in the environment;
// without it those tests are skipped.
#include <QListWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "list/status_sink.h"
#include "platform/desktop/control_table.h"
#include "platform/desktop/folder_list.h"
#include "platform/desktop/toolkit.h"
#include "tests/ui/desktop_fixture.h"
#include "ui/list_run.h"
#include "ui/mp3_option.h"
#include "ui/option_controls.h"
#include "ui/shut_down.h"
#include "ui/startup.h"
#include "ui/status_display.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string CannotBeRead = "(cannot be read)";
const std::string NotAnswering = "(not answering)";

std::vector<std::string> Lines(ControlId id) {
  std::vector<std::string> lines;
  auto* list = static_cast<QListWidget*>(Find_Control(id)->Widget);
  for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
  return lines;
}

/// The lines a folder list shows for path: its ancestors indented by depth,
/// then below: the subfolders, or one note.
std::vector<std::string> Expected(const std::string& path, const std::vector<std::string>& below) {
  std::vector<std::string> lines{"/"};
  std::string indent;
  for (const auto& part : fs::path(path).relative_path().lexically_normal()) {
    if (part.empty()) continue;  // a trailing "/"
    indent += "  ";
    lines.push_back(indent + part.string());
  }
  for (const std::string& line : below) lines.push_back(indent + "  " + line);
  return lines;
}

/// Handles events until the list shows want, for at most limit.
bool Shows_Within(ControlId id, const std::vector<std::string>& want, std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Lines(id) != want) {
    if (Clock::now() > deadline) return false;
    Wait_Events(20);
  }
  return true;
}

std::string From_Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::vector<std::u16string> Taken;
StatusSink Taking_Down() {
  StatusSink sink;
  sink.Show = [](StatusLine line, int32_t count) { Taken.push_back(Shown_Text(Status_Text(line, count))); };
  return sink;
}

using FolderAnswerTest = DesktopTest;

TEST_F(FolderAnswerTest, FolderThatCannotBeReadIsKeptAsGivenAndSaysSo) {
  const std::string missing = folder_ + "missing";
  const ControlId list = Create_Folder_List(MP3_Option, missing, FolderListEvents{nullptr, nullptr});
  ASSERT_NE(list, 0);
  EXPECT_EQ(Folder_List_Path(list), missing);  // never the root instead
  EXPECT_EQ(Lines(list), Expected(missing, {CannotBeRead}));
  // Choosing it later is refused: it answered that it cannot be listed.
  EXPECT_FALSE(Set_Folder_List_Path(MP3_Dir, missing));
}

TEST_F(FolderAnswerTest, FolderOnAMountThatNeverAnswersShowsAsNotAnsweringAndTheListGoesOn) {
  const std::string stale = From_Environment("STALE_MOUNT");
  if (stale.empty()) GTEST_SKIP() << "STALE_MOUNT is not set (share_folders_test.sh sets it)";
  fs::create_directory(folder_ + "here");
  ASSERT_TRUE(Set_Folder_List_Path(MP3_Dir, stale));  // returns: the interface thread is free
  EXPECT_EQ(Folder_List_Path(MP3_Dir), stale);
  EXPECT_EQ(Lines(MP3_Dir), Expected(stale, {NotAnswering}));
  Wait_Events(300);
  EXPECT_EQ(Lines(MP3_Dir), Expected(stale, {NotAnswering}));
  // The list still takes another folder, which answers.
  ASSERT_TRUE(Set_Folder_List_Path(MP3_Dir, folder_));
  EXPECT_EQ(Lines(MP3_Dir), Expected(folder_, {"here"}));
}

TEST_F(FolderAnswerTest, StartInASlowFolderShowsTheListsAtOnceAndFillsThemWhenRead) {
  const std::string slow = From_Environment("SLOW_SHARE");
  if (slow.empty()) GTEST_SKIP() << "SLOW_SHARE is not set (share_folders_test.sh sets it)";
  Shut_Down();
  fs::current_path(slow);
  Start_Up();  // returns before the share has listed the folder
  EXPECT_EQ(Lines(MP3_Dir), Expected(slow, {NotAnswering}));
  EXPECT_EQ(Lines(List_Dir), Expected(slow, {NotAnswering}));
  EXPECT_EQ(Settings.Mp3Folder, slow + "/");
  EXPECT_TRUE(Shows_Within(MP3_Dir, Expected(slow, {"alpha", "Beta", "locked"}), std::chrono::seconds(30)));
  EXPECT_TRUE(Shows_Within(List_Dir, Expected(slow, {"alpha", "Beta", "locked"}), std::chrono::seconds(30)));
}

TEST_F(FolderAnswerTest, RunInAnUnreadableStartFolderFailsAsAnUnreadableMp3Folder) {
  const std::string denied = From_Environment("DENIED_FOLDER");
  if (denied.empty()) GTEST_SKIP() << "DENIED_FOLDER is not set (share_folders_test.sh sets it)";
  Shut_Down();
  fs::current_path(denied);
  Start_Up();
  EXPECT_EQ(Folder_List_Path(MP3_Dir), denied);
  EXPECT_EQ(Lines(MP3_Dir), Expected(denied, {CannotBeRead}));
  EXPECT_EQ(Settings.Mp3Folder, denied + "/");
  Taken.clear();
  Run_Sink = Taking_Down;
  Settings.ListFolder = folder_;  // a list could be written: the MP3 folder is what fails
  Run_ListJob();
  Run_Sink = Status_Panel;
  EXPECT_EQ(Taken, (std::vector<std::u16string>{u"Searching MP3 extension file.",
                                                 u"The MP3 folder could not be read.",
                                                 u"No list was written.", u"Thanx!!"}));
  EXPECT_FALSE(fs::exists(folder_ + "mp3.txt"));
}

}  // namespace
