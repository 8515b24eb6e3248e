// The list file: what a rewritten list keeps of the old one, links, folders
// that take no new file, and interrupted writes.

#include "platform/list_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/list/fixtures.h"

namespace {

/// Writes a list of one line at path; false, with reason, when it cannot.
bool Write_List(const std::string& path, const std::u16string& line, std::string& reason) {
  ListFile file;
  if (!Open_ListFile(file, path, reason)) return false;
  Write_Line(file, line);
  return Close_ListFile(file, reason);
}

bool Is_Link(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

/// Sets or clears the immutable flag of a folder: then not even root can
/// create a file in it, while the files already there stay writable. False
/// where the file system has no such flag.
bool Set_Immutable(const std::string& folder, bool on) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

class ListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Lists = Dir.Path + "lists/";
    Make_Folders(Lists);
  }
  ScopedTempDir Dir;
  std::string Lists;
  std::string reason;
};

TEST_F(ListFileTest, RewrittenListKeepsTheOldModeAndOwner) {
  const std::string path = Lists + "mp3.txt";
  Write_File(path, "old");
  ASSERT_EQ(0, chmod(path.c_str(), 0600));
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(0, chown(path.c_str(), 1234, 5678));
  }
  const mode_t old_mask = umask(0);  // a new file would be 0666
  ASSERT_TRUE(Write_List(path, u"new", reason)) << reason;
  umask(old_mask);
  struct stat st;
  ASSERT_EQ(0, stat(path.c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 07777);
  if (root) {
    EXPECT_EQ(1234u, st.st_uid);
    EXPECT_EQ(5678u, st.st_gid);
  }
  EXPECT_EQ("new" + CRLF, Read_File(path));
  EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
}

TEST_F(ListFileTest, ListAtALinkReplacesTheFileItNamesAndTheLinkStays) {
  Write_File(Dir.Path + "elsewhere/real.txt", "old");
  ASSERT_EQ(0, symlink("../elsewhere/real.txt", (Lists + "mp3.txt").c_str()));
  ASSERT_TRUE(Write_List(Lists + "mp3.txt", u"new", reason)) << reason;
  EXPECT_TRUE(Is_Link(Lists + "mp3.txt"));
  EXPECT_EQ("new" + CRLF, Read_File(Dir.Path + "elsewhere/real.txt"));
  EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
  EXPECT_EQ(std::vector<std::string>{"real.txt"}, Folder_Entries(Dir.Path + "elsewhere/"));
}

TEST_F(ListFileTest, PathThatNamesNoRegularFileIsRefusedAndNothingIsWritten) {
  Make_Folders(Dir.Path + "a folder");
  ASSERT_EQ(0, mkfifo((Dir.Path + "fifo").c_str(), 0644));
  const struct {
    const char* What;
    std::string Target;  // where mp3.txt links to; empty: mp3.txt is a folder
    const char* Says;
  } cases[] = {
      {"dangling link", "../nowhere.txt", "a link to a file that does not exist"},
      {"link to a folder", "../a folder", "Is a directory"},
      {"link to a FIFO", "../fifo", "not a regular file"},
      {"link to itself", "mp3.txt", "Too many levels of symbolic links"},
      {"a folder", "", "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = Lists + "mp3.txt";
    if (c.Target.empty()) Make_Folders(path);
    else ASSERT_EQ(0, symlink(c.Target.c_str(), path.c_str()));
    std::string why;
    EXPECT_FALSE(Can_WriteListFile(path, why));
    EXPECT_EQ(c.Says, why);
    EXPECT_FALSE(Write_List(path, u"new", why));
    EXPECT_EQ(c.Says, why);
    EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
    EXPECT_EQ(!c.Target.empty(), Is_Link(path));
    if (c.Target.empty()) rmdir(path.c_str());
    else unlink(path.c_str());
  }
  EXPECT_FALSE(File_Exists(Dir.Path + "nowhere.txt"));
}

TEST_F(ListFileTest, FolderThatTakesNoNewFileGetsItsListWrittenInPlace) {
  Write_File(Lists + "mp3.txt", "an old list, longer than the new one");
  if (!Set_Immutable(Lists, true)) GTEST_SKIP() << "this file system has no immutable flag";
  std::string why_new, why_can;
  const bool in_place = Write_List(Lists + "mp3.txt", u"new", reason);
  const bool can_new = Can_WriteListFile(Lists + "mp3.csv", why_can);
  const bool wrote_new = Write_List(Lists + "mp3.csv", u"new", why_new);
  Set_Immutable(Lists, false);
  EXPECT_TRUE(in_place) << reason;
  EXPECT_EQ("new" + CRLF, Read_File(Lists + "mp3.txt"));
  EXPECT_FALSE(can_new);
  EXPECT_FALSE(wrote_new);
  EXPECT_EQ("Operation not permitted", why_new);
  EXPECT_EQ(why_new, why_can);
  EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
}

TEST_F(ListFileTest, CheckingWhetherAListCanBeWrittenLeavesTheOldOneAlone) {
  Write_File(Lists + "mp3.txt", "old");
  EXPECT_TRUE(Can_WriteListFile(Lists + "mp3.txt", reason));
  EXPECT_TRUE(Can_WriteListFile(Lists + "mp3.csv", reason));
  EXPECT_EQ("old", Read_File(Lists + "mp3.txt"));
  EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
  EXPECT_FALSE(Can_WriteListFile(Dir.Path + "missing/mp3.txt", reason));
  EXPECT_EQ("No such file or directory", reason);
}

TEST_F(ListFileTest, SignalDuringTheWriteLeavesNoTemporaryFile) {
  Write_File(Lists + "mp3.txt", "old");
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
      // The signal's default course, even where this test was started with
      // it ignored (by nohup, or as a shell's background job).
      signal(sig, SIG_DFL);
      ListFile file;
      std::string why;
      if (!Open_ListFile(file, Lists + "mp3.txt", why)) _exit(1);
      for (int i = 0; i < 100000; ++i) Write_Line(file, u"a line of the new list");
      raise(sig);
      _exit(2);  // not reached: the signal ends the program
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(sig, WTERMSIG(status));
    EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
    EXPECT_EQ("old", Read_File(Lists + "mp3.txt"));
  }
}

TEST_F(ListFileTest, SignalsTakeTheirOldCourseOnceTheListIsWritten) {
  const pid_t child = fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    std::string why;
    if (!Write_List(Lists + "mp3.txt", u"new", why)) _exit(1);
    signal(SIGHUP, SIG_IGN);
    if (!Write_List(Lists + "mp3.txt", u"new", why)) _exit(1);
    raise(SIGHUP);  // ignored before the list, so ignored after it
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
}

}  // namespace
