#include "list/search_subdirectory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "list/status_sink.h"
#include "platform/current_dir.h"
#include "tests/list/fixtures.h"

namespace {

class SubDirSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Status = StatusSink{};
    Root = Dir.Path + "root/";
    Make_Folders(Root);
  }
  void TearDown() override { Set_CurrentDir("/"); }

  /// The folder list with the reported root form cut off entries 1 on.
  std::vector<std::string> Relative(const std::vector<std::string>& list) {
    std::vector<std::string> out{list[0]};
    const std::string reported = Current_Dir() + "/";
    for (size_t i = 1; i < list.size(); ++i) {
      EXPECT_EQ(0u, list[i].rfind(reported, 0)) << list[i];
      out.push_back(list[i].substr(reported.size()));
    }
    return out;
  }

  ScopedTempDir Dir;
  std::string Root;
};

TEST_F(SubDirSearchTest, ListsFoldersDepthFirstInListingOrder) {
  for (const char* f : {"B", "A/A2", "A/A1", ".hidden/inner", "a file dir/x"}) Make_Folders(Root + f);
  Write_File(Root + "A/song.mp3", "x");
  Write_File(Root + "c.mp3", "x");
  std::vector<std::string> list;
  EXPECT_EQ(8, SubDir_Search(Root, list));
  EXPECT_EQ((std::vector<std::string>{Root, ".hidden/", ".hidden/inner/", "A/", "A/A1/", "A/A2/",
                                      "a file dir/", "a file dir/x/", "B/"}),
            Relative(list));
}

TEST_F(SubDirSearchTest, RootWithoutFoldersGivesZero) {
  Write_File(Root + "only.mp3", "x");
  std::vector<std::string> list{"stale"};
  EXPECT_EQ(0, SubDir_Search(Root, list));
  EXPECT_EQ(std::vector<std::string>{Root}, list);
  EXPECT_EQ(Root, Current_Dir() + "/");
}

TEST_F(SubDirSearchTest, UnreadableRootGivesMinusOneAndChangesNothing) {
  ASSERT_TRUE(Set_CurrentDir(Dir.Path));
  std::vector<std::string> list{"stale", "more"};
  EXPECT_EQ(-1, SubDir_Search(Root + "missing/", list));
  EXPECT_EQ(std::vector<std::string>{""}, list);
  EXPECT_EQ(Dir.Path, Current_Dir() + "/");
}

TEST_F(SubDirSearchTest, EntriesBelowUseTheRootAsTheSystemReportsIt) {
  Make_Folders(Root + "A");
  ASSERT_EQ(0, symlink(Root.c_str(), (Dir.Path + "alias").c_str()));
  std::vector<std::string> list;
  EXPECT_EQ(1, SubDir_Search(Dir.Path + "alias/", list));
  EXPECT_EQ(Dir.Path + "alias/", list[0]);  // as given
  EXPECT_EQ(Current_Dir() + "/A/", list[1]);
}

TEST_F(SubDirSearchTest, FollowsFolderLinksButWalksEachFolderOnce) {
  Make_Folders(Root + "A/B");
  Make_Folders(Dir.Path + "outside/O");
  ASSERT_EQ(0, symlink("../..", (Root + "A/B/up").c_str()));            // back to the root: a loop
  ASSERT_EQ(0, symlink("B", (Root + "A/again").c_str()));           // a folder already listed
  ASSERT_EQ(0, symlink("../outside", (Root + "linked").c_str()));       // a folder met only here
  ASSERT_EQ(0, symlink("nowhere", (Root + "dangling").c_str()));
  std::vector<std::string> list;
  // "again" lists before "B" and is the same folder, so B is walked once, as "again".
  EXPECT_EQ(4, SubDir_Search(Root, list));
  EXPECT_EQ((std::vector<std::string>{Root, "A/", "A/again/", "linked/", "linked/O/"}), Relative(list));
}

TEST_F(SubDirSearchTest, FolderNamesWithOuterSpacesAreWalkedUnderTheirRealNames) {
  Make_Folders(Root + " padded /inner");
  std::vector<std::string> list;
  EXPECT_EQ(2, SubDir_Search(Root, list));
  EXPECT_EQ((std::vector<std::string>{Root, " padded /", " padded /inner/"}), Relative(list));
}

TEST_F(SubDirSearchTest, DeepTreeHoldsNoListingOpenWhileDescending) {
  std::string path = Root;
  for (int depth = 0; depth < 100; ++depth) path += "d/";
  Make_Folders(path);
  // With room for only a few open files, a walk that kept one listing open
  // per level would stop long before the bottom.
  const pid_t child = fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    const rlimit limit{16, 16};
    setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<std::string> list;
    _exit(SubDir_Search(Root, list) == 100 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SubDirSearchTest, ProcessesEventsForEveryEntryExamined) {
  static int events;
  events = 0;
  Status.Process_Events = [] { ++events; };
  Make_Folders(Root + "A");
  Write_File(Root + "x.mp3", "x");
  Write_File(Root + "A/y.txt", "x");
  std::vector<std::string> list;
  SubDir_Search(Root, list);
  EXPECT_EQ(7, events);  // ".", "..", "A", "x.mp3" in the root; ".", "..", "y.txt" in A
}

}  // namespace
