// The list file: what a rewritten list keeps of the old one, links (and whose
// links are followed), folders that take no new file (where two runs, a signal
// or a failed write meet the list written in place), and interrupted writes.

#include "platform/list_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "tests/list/fixtures.h"
#include "tests/list/immutable_folder.h"

namespace {

/// Writes a list of one line at path; false, with reason, when it cannot.
bool Write_List(const std::string& path, const std::u16string& line, std::string& reason) {
  // The write's own failures surface only through Close_ListFile's result and reason, since
  // Write_Line returns nothing; the last test relies on this when a size limit cuts the write
  // short.
  ListFile file;
  if (!Open_ListFile(file, path, reason)) return false;
  Write_Line(file, line);
  return Close_ListFile(file, reason);
}

// lstat examines the link itself rather than what it names, so a dangling link or a link to itself
// still counts as a link.
bool Is_Link(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// For example, ('a', 7) gives u"a7"; the ASCII digits are widened one char at a time.
std::u16string Numbered(char mark, int n) {
  const std::string text = mark + std::to_string(n);
  return std::u16string(text.begin(), text.end());
}

/// Writes the lines mark+from to mark+(to-1), one number a line.
void Write_Numbered(ListFile& file, char mark, int from, int to) {
  for (int n = from; n < to; ++n) Write_Line(file, Numbered(mark, n));
}

/// The bytes Write_Numbered writes.
std::string Numbered_Lines(char mark, int from, int to) {
  // The expected bytes, each line ending in CRLF as the list writes it: ('n', 0, 3) gives
  // "n0\r\nn1\r\nn2\r\n".
  std::string lines;
  for (int n = from; n < to; ++n) lines += mark + std::to_string(n) + CRLF;
  return lines;
}

class ListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lists get a folder of their own, so Folder_Entries(Lists) shows any temporary file left
    // beside a list, apart from the other files a test makes under Dir.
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
  // Giving a file to other ids needs root; otherwise only the mode and the content are checked.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(0, chown(path.c_str(), 1234, 5678));
  }
  const mode_t old_mask = umask(0);  // a new file would be 0666
  ASSERT_TRUE(Write_List(path, u"new", reason)) << reason;
  umask(old_mask);
  struct stat st;
  ASSERT_EQ(0, stat(path.c_str(), &st));
  // Masking with 07777 keeps the permission and special bits and drops the file-type bits.
  EXPECT_EQ(0600u, st.st_mode & 07777);
  if (root) {
    EXPECT_EQ(1234u, st.st_uid);
    EXPECT_EQ(5678u, st.st_gid);
  }
  EXPECT_EQ("new" + CRLF, Read_File(path));
  // A single entry means no temporary file is left beside the rewritten list.
  EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
}

TEST_F(ListFileTest, ListAtALinkReplacesTheFileItNamesAndTheLinkStays) {
  Write_File(Dir.Path + "elsewhere/real.txt", "old");
  // The target is relative to the link's folder, so from lists/ it names Dir.Path +
  // "elsewhere/real.txt".
  ASSERT_EQ(0, symlink("../elsewhere/real.txt", (Lists + "mp3.txt").c_str()));
  ASSERT_TRUE(Write_List(Lists + "mp3.txt", u"new", reason)) << reason;
  EXPECT_TRUE(Is_Link(Lists + "mp3.txt"));
  EXPECT_EQ("new" + CRLF, Read_File(Dir.Path + "elsewhere/real.txt"));
  EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
  // The file the link names was replaced in its own folder; nothing else remains there.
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
    // An empty Target makes mp3.txt a folder; otherwise mp3.txt becomes a link to Target.
    if (c.Target.empty()) Make_Folders(path);
    else ASSERT_EQ(0, symlink(c.Target.c_str(), path.c_str()));
    std::string why;
    // The check and the real write must refuse with the same reason, so the check can be trusted
    // to predict the write.
    EXPECT_FALSE(Can_WriteListFile(path, why));
    EXPECT_EQ(c.Says, why);
    EXPECT_FALSE(Write_List(path, u"new", why));
    EXPECT_EQ(c.Says, why);
    EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
    EXPECT_EQ(!c.Target.empty(), Is_Link(path));
    // Each case removes what it made, so the next case starts with no mp3.txt.
    if (c.Target.empty()) rmdir(path.c_str());
    else unlink(path.c_str());
  }
  // A write through the dangling link must not create the file the link names.
  EXPECT_FALSE(File_Exists(Dir.Path + "nowhere.txt"));
}

TEST_F(ListFileTest, FolderThatTakesNoNewFileGetsItsListWrittenInPlace) {
  Write_File(Lists + "mp3.txt", "an old list, longer than the new one");
  // Setting the flag needs privilege and file system support; without them there is no way to
  // reach the in-place write.
  if (!Set_Immutable(Lists, true)) GTEST_SKIP() << "this file system has no immutable flag";
  std::string why_new, why_can;
  const bool in_place = Write_List(Lists + "mp3.txt", u"new", reason);
  const bool can_new = Can_WriteListFile(Lists + "mp3.csv", why_can);
  const bool wrote_new = Write_List(Lists + "mp3.csv", u"new", why_new);
  // The flag is cleared before any check, so the scratch folder can be removed whatever the checks
  // find.
  Set_Immutable(Lists, false);
  EXPECT_TRUE(in_place) << reason;
  // The old list was longer, so exactly "new" and CRLF shows the file was cut to the new length,
  // not just overwritten at its head.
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
  // A missing parent folder gives the system's error text as the reason.
  EXPECT_FALSE(Can_WriteListFile(Dir.Path + "missing/mp3.txt", reason));
  EXPECT_EQ("No such file or directory", reason);
}

TEST_F(ListFileTest, SignalDuringTheWriteLeavesNoTemporaryFile) {
  Write_File(Lists + "mp3.txt", "old");
  // Each signal goes to a forked child, so the test process itself is never ended.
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
      // Enough lines that some have reached the disk before the signal arrives.
      for (int i = 0; i < 100000; ++i) Write_Line(file, u"a line of the new list");
      raise(sig);
      _exit(2);  // not reached: the signal ends the program
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // An exit status of 1 means the list could not be opened, and 2 that the signal did not end
    // the child.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(sig, WTERMSIG(status));
    EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
    EXPECT_EQ("old", Read_File(Lists + "mp3.txt"));
  }
}

// The first write runs with SIGHUP at its default; the second runs with it ignored. The child
// exits 0 only if the list code leaves SIGHUP ignored after the second write.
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

TEST_F(ListFileTest, LinkIsFollowedOnlyWhenItBelongsToThisUserOrTheFoldersOwner) {
  // Only root can change the owner of a link to another user.
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  constexpr uid_t Root = 0, Nobody = 65534;
  const struct {
    const char* What;
    uid_t LinkOwner, FolderOwner;
    bool Relayed;      // mp3.txt is this user's link to LinkOwner's link beside it
    std::string Says;  // empty: followed, and the file it names replaced
  } cases[] = {
      {"another user's link in root's folder", Nobody, Root, false,
       "a link owned by uid 65534, who is neither this user nor the folder's owner; not followed"},
      {"this user's link to another user's link", Nobody, Root, true,
       "it leads to a link owned by uid 65534, who is neither this user nor its folder's owner; not followed"},
      {"the folder owner's link", Nobody, Nobody, false, ""},
      {"this user's link in another user's folder", Root, Nobody, false, ""},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case gets its own folder and secret file, so owners and links never carry over; k also
    // numbers the next case.
    const std::string folder = Dir.Path + "case" + std::to_string(k) + "/";
    const std::string secret = "secret" + std::to_string(k++);
    Write_File(Dir.Path + secret, "root's alone");
    ASSERT_EQ(0, chmod((Dir.Path + secret).c_str(), 0600));
    Make_Folders(folder);
    const std::string list = folder + "mp3.txt", relay = folder + "relay";
    const std::string given = c.Relayed ? relay : list;
    ASSERT_EQ(0, symlink(("../" + secret).c_str(), given.c_str()));
    // lchown changes the owner of the link itself, not of the secret it names.
    ASSERT_EQ(0, lchown(given.c_str(), c.LinkOwner, c.LinkOwner));
    if (c.Relayed) {
      // In the relayed case mp3.txt is root's own link to relay, and only relay belongs to
      // LinkOwner.
      ASSERT_EQ(0, symlink("relay", list.c_str()));
    }
    // The folder's owner is set last, after root has made the links in it.
    ASSERT_EQ(0, chown(folder.c_str(), c.FolderOwner, c.FolderOwner));
    std::string why_can, why;
    const bool can = Can_WriteListFile(list, why_can);
    const bool wrote = Write_List(list, u"new", why);
    EXPECT_EQ(c.Says.empty(), can) << why_can;
    EXPECT_EQ(c.Says.empty(), wrote) << why;
    if (!c.Says.empty()) {
      EXPECT_EQ(c.Says, why_can);
      EXPECT_EQ(c.Says, why);
    }
    // The secret holds the new list only in the cases where the link was followed.
    EXPECT_EQ(c.Says.empty() ? "new" + CRLF : "root's alone", Read_File(Dir.Path + secret));
    EXPECT_TRUE(Is_Link(list));
    const std::vector<std::string> entries =
        c.Relayed ? std::vector<std::string>{"mp3.txt", "relay"} : std::vector<std::string>{"mp3.txt"};
    EXPECT_EQ(entries, Folder_Entries(folder));
  }
}

TEST_F(ListFileTest, TwoWritesInPlaceAtOnceTakeTurns) {
  const std::string path = Lists + "mp3.txt";
  Write_File(path, "the old list");
  ImmutableFolder frozen(Lists);
  if (!frozen.Made) GTEST_SKIP() << "this file system has no immutable flag";
  ListFile first;
  ASSERT_TRUE(Open_ListFile(first, path, reason)) << reason;
  // The immutable folder takes no temporary file, so an empty TempPath shows the list is written
  // in place.
  EXPECT_TRUE(first.TempPath.empty()) << "not written in place";
  Write_Numbered(first, 'a', 0, 50000);  // several flushes: on the file already
  int opened[2];
  ASSERT_EQ(0, pipe(opened));
  const pid_t child = fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    close(first.Fd);  // another run, not a copy of this one: it holds no lock of the first
    ListFile second;
    std::string why;
    if (!Open_ListFile(second, path, why)) _exit(1);
    // The byte is written only once the second Open_ListFile returns, so an empty pipe means the
    // second open is still waiting on the first.
    if (write(opened[1], "o", 1) != 1) _exit(1);
    Write_Numbered(second, 'b', 0, 100000);
    _exit(Close_ListFile(second, why) ? 0 : 2);
  }
  close(opened[1]);
  pollfd told{opened[0], POLLIN, 0};
  // The second write counts as begun only if its byte arrives within 300 ms.
  const bool second_began = poll(&told, 1, 300) == 1;
  EXPECT_FALSE(second_began) << "the second write began while the first went on";
  // Where it did, it ends first: the order that leaves the most of both.
  int status = 0;
  if (second_began) {
    ASSERT_EQ(child, waitpid(child, &status, 0));
  }
  // The first write finishes only after the second has either ended or been shown to wait.
  Write_Numbered(first, 'a', 50000, 100000);
  EXPECT_TRUE(Close_ListFile(first, reason)) << reason;
  close(opened[0]);
  // Here the second write could go ahead only after the first closed, so it is reaped now.
  if (!second_began) {
    ASSERT_EQ(child, waitpid(child, &status, 0));
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  // In either order the 'b' list is written last and must be whole, with no 'a' line left in it.
  EXPECT_TRUE(Read_File(path) == Numbered_Lines('b', 0, 100000)) << "the two lists are mixed";
}

TEST_F(ListFileTest, SignalDuringAWriteInPlaceActsOnceTheListIsWhole) {
  const std::string path = Lists + "mp3.txt";
  Write_File(path, "the old list");
  ImmutableFolder frozen(Lists);
  if (!frozen.Made) GTEST_SKIP() << "this file system has no immutable flag";
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    for (bool other_thread : {false, true}) {
      SCOPED_TRACE(testing::Message() << strsignal(sig) << (other_thread ? ", to another thread" : ""));
      const pid_t child = fork();
      ASSERT_NE(-1, child);
      if (child == 0) {
        // The signal's default course, as a terminal starts a program.
        signal(sig, SIG_DFL);
        // The mask is emptied so a signal blocked in the process that started the test cannot stay
        // blocked here.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // A thread started before the list is opened, so it takes the signal
        // unblocked, as the threads of a program do.
        int go[2], done[2];
        if (pipe(go) != 0 || pipe(done) != 0) _exit(1);
        // The thread waits on the go pipe, then raises the signal on itself rather than on the
        // writing thread.
        std::thread other([&] {
          char c;
          if (read(go[0], &c, 1) != 1) return;
          raise(sig);
          // done is written only if raise returns, so the main thread resumes writing only while
          // the signal is held off.
          if (write(done[1], "d", 1) != 1) _exit(1);
        });
        ListFile file;
        std::string why;
        if (!Open_ListFile(file, path, why)) _exit(1);
        Write_Numbered(file, 'n', 0, 50000);
        if (other_thread) {
          char c;
          if (write(go[1], "g", 1) != 1 || read(done[0], &c, 1) != 1) _exit(1);
        } else {
          raise(sig);
        }
        // The second half of the lines is written after the signal, so the whole list holds 100000
        // lines.
        Write_Numbered(file, 'n', 50000, 100000);
        Close_ListFile(file, why);
        _exit(2);  // not reached: the signal ends the program once the list is written
      }
      int status = 0;
      ASSERT_EQ(child, waitpid(child, &status, 0));
      // The child must still end by the very signal it received, once the list is written.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
      EXPECT_TRUE(Read_File(path) == Numbered_Lines('n', 0, 100000)) << "the list is cut short";
      // Each round starts again from the old list.
      Write_File(path, "the old list");
    }
  }
}

TEST_F(ListFileTest, WriteThatFailsPartWaySaysWhetherTheOldListStays) {
  const std::string path = Lists + "mp3.txt", list = Numbered_Lines('n', 0, 300);
  const struct {
    const char* What;
    bool InPlace;
    rlim_t Limit;      // RLIMIT_FSIZE while the list is written
    std::string Says;
    std::string Left;  // the file at path afterwards
  } cases[] = {
      {"beside the old list", false, 1000, "File too large", "the old list"},
      {"in place, part way", true, 1000, "File too large; the list is now incomplete", list.substr(0, 1000)},
      {"in place, before the first byte", true, 0, "File too large", "the old list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Write_File(path, "the old list");
    // Dir.Path + "nothing" names no folder, so Set_Immutable fails at open, Made is false and
    // nothing changes; the list is then written beside the old one.
    ImmutableFolder frozen(c.InPlace ? Lists : Dir.Path + "nothing");
    if (c.InPlace && !frozen.Made) GTEST_SKIP() << "this file system has no immutable flag";
    rlimit before, low;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &before));
    low = before;
    // Only the soft limit is lowered, so the saved limit can be restored. The 300 lines take 1690
    // bytes (10 of 4, 90 of 5, 200 of 6), so a limit of 1000 cuts the write part way, and a limit
    // of 0 stops it before its first byte.
    low.rlim_cur = c.Limit;
    ListFile file;
    std::string why;
    ASSERT_TRUE(Open_ListFile(file, path, why)) << why;
    // The limit applies only after the list is opened, so the open itself is never held to it.
    setrlimit(RLIMIT_FSIZE, &low);
    Write_Numbered(file, 'n', 0, 300);
    const bool closed = Close_ListFile(file, why);
    // The limit is restored before any check, so Read_File and the later cases are not held to it.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(closed);
    EXPECT_EQ(c.Says, why);
    // A write in place cut part way leaves the first 1000 bytes of the new list; a write beside
    // the old list, or one that wrote nothing, leaves the old list.
    EXPECT_EQ(c.Left, Read_File(path));
    EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
  }
}

}  // namespace
