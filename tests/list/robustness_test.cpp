// The list job against hostile folders: what can be listed is listed, and
// nothing hangs, crashes, counts a file twice or mixes two lists.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <linux/magic.h>
#include <sys/socket.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "list/create_id3list.h"
#include "list/probe_batch.h"
#include "list/settings.h"
#include "list/status_sink.h"
#include "platform/code_page.h"
#include "platform/current_dir.h"
#include "platform/descriptor_limit.h"
#include "tests/list/child_run.h"
#include "tests/list/fixtures.h"
#include "tests/list/list_job_fixture.h"
#include "tests/list/sanitizers.h"

namespace {

std::vector<std::string> Lines_Of(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find(CRLF, at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

/// Runs work in a child that must end within seconds; false if it hung or died.
bool Finishes_Within(int seconds, const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(seconds);
    _exit(work() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// The memory the process has in use now, in KiB.
long Resident_KiB() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// A fresh folder on a file system in memory (/dev/shm), removed when the
/// object goes, for a tree whose removal from a disk with a journal would
/// take minutes; the scratch folder given where there is none.
struct MemoryFolder {
  explicit MemoryFolder(const std::string& otherwise) : Path(otherwise) {
    struct statfs fs {};
    if (statfs("/dev/shm", &fs) != 0 || fs.f_type != TMPFS_MAGIC) return;
    std::string pattern = "/dev/shm/quaveron-test-XXXXXX";
    if (mkdtemp(pattern.data())) Path = Made = pattern + "/";
  }
  ~MemoryFolder() {
    if (!Made.empty()) std::filesystem::remove_all(Made);
  }
  std::string Path;  ///< ending in "/"
  std::string Made;  ///< what it made, if anything
};

/// A chain of depth folders named "d" below top, made one level at a time,
/// with a file at the bottom; removed again, bottom first, when the object
/// goes: its paths are far longer than the system takes, and a recursive
/// removal would hold a descriptor for each level.
struct FolderChainOnDisk {
  FolderChainOnDisk(const std::string& top, int depth, const std::string& bottom_file, const std::string& bytes)
      : Top(top), BottomFile(bottom_file) {
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (; fd >= 0 && Made < depth; ++Made) {
      const int below = mkdirat(fd, "d", 0755) == 0 ? openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
      close(fd);
      fd = below;
    }
    if (fd < 0) return;
    const int file = openat(fd, bottom_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    Written = file >= 0 && write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (file >= 0) close(file);
    close(fd);
  }
  ~FolderChainOnDisk() {
    int fd = open(Top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int depth = 0;
    for (int below; fd >= 0 && depth < Made && (below = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) >= 0;
         ++depth) {
      close(fd);
      fd = below;
    }
    if (fd < 0) return;
    unlinkat(fd, BottomFile.c_str(), 0);
    for (; depth > 0; --depth) {
      const int above = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      close(fd);
      fd = above;
      if (fd < 0 || unlinkat(fd, "d", AT_REMOVEDIR) != 0) break;
    }
    if (fd >= 0) close(fd);
  }
  std::string Top, BottomFile;
  int Made = 0;          ///< levels made
  bool Written = false;  ///< the bottom file holds its bytes
};

class RobustnessTest : public ListJobTest {
 protected:
  void SetUp() override {
    ListJobTest::SetUp();
    Settings.SearchSubdirectory = True;
    Settings.ExportOnlyFilename = True;
    Sink.Cannot_Read = [this](const std::string& path, const std::string& reason) {
      Told.push_back(path + ": " + reason);
    };
  }

  /// Every path told through Cannot_Read, with its reason.
  std::vector<std::string> Told;
};

TEST_F(RobustnessTest, HostileTreeIsListedWithoutHanging) {
  const std::string tag = Tag_Bytes("Title", "Artist");
  // 2,500 folders deep, made one level at a time (the whole path is longer
  // than the system takes at once); one song half-way down, one at the bottom.
  ASSERT_TRUE(Set_CurrentDir(Music));
  for (int depth = 0; depth < 2500; ++depth) {
    ASSERT_EQ(0, mkdir("d", 0755));
    ASSERT_EQ(0, chdir("d"));
    if (depth == 999) Write_File("middle.mp3", tag);
  }
  Write_File("bottom.mp3", tag);
  ASSERT_GT(Music.size() + 2 * 2500, size_t{PATH_MAX});
  ASSERT_EQ(0, symlink("../..", (Music + "d/d/loop").c_str()));
  ASSERT_EQ(0, mkfifo((Music + "fifo.mp3").c_str(), 0644));
  ASSERT_EQ(0, symlink("nowhere.mp3", (Music + "dangling.mp3").c_str()));
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = Music + "s.mp3";
  socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address));
  const std::string odd_names[] = {
      "bad\xFF\xFE.mp3", "new\nline.mp3", "  spaced.mp3", std::string(246, 'n') + ".mp3",
      "tab\there.mp3", "\x01" "control.mp3"};
  for (const std::string& name : odd_names) {
    Write_File(Music + name, tag);
    Write_File(Music + "untagged/" + name, std::string(300, 'x'));
  }

  ASSERT_TRUE(Finishes_Within(60, [this] {
    // What is passed over by design is no failure: nothing may be told.
    Sink.Cannot_Read = [](const std::string& path, const std::string&) { _exit(10 + path.size() % 10); };
    return Run().Outcome == JobOutcome::Listed;
  }));
  close(sock);

  const std::vector<std::string> lines = Lines_Of(Read_File(Lists + "mp3.txt"));
  // Header, empty line, 8 tagged entries, then the section of untagged names.
  ASSERT_EQ(2u + 8 + 4 + 6 + 2, lines.size());
  for (size_t i = 2; i < 10; ++i) EXPECT_EQ(96u, lines[i].size()) << i;  // one line each
  const std::set<std::string> untagged(lines.begin() + 14, lines.begin() + 20);
  for (const char* shown : {"bad??.mp3", "new line.mp3", "spaced.mp3", "tab here.mp3", " control.mp3"})
    EXPECT_EQ(1u, untagged.count(shown)) << shown;
  EXPECT_EQ(1u, untagged.count(std::string(246, 'n') + ".mp3"));
}

TEST_F(RobustnessTest, FolderOf100000FilesIsListedWhole) {
  Settings.SearchSubdirectory = False;
  const std::string tag = std::string(200, '\xFF') + Tag_Bytes("T", "A");
  for (int i = 0; i < 100000; ++i) {
    const int fd = open((Music + std::to_string(i) + ".mp3").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    if (i % 10 == 0) {
      ASSERT_EQ(static_cast<ssize_t>(tag.size()), write(fd, tag.data(), tag.size()));
    }
    close(fd);
  }
  std::vector<std::string> shown;
  Sink.Show = [&](StatusLine line, int32_t count) { shown.push_back(U8(Shown_Text(Status_Text(line, count)))); };
  Run();
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ("100000files have MP3 extension.", shown[1]);
  EXPECT_EQ("10000files have ID3v1 TAG.", shown[2]);
  EXPECT_EQ(2u + 10000, Lines_Of(Read_File(Lists + "mp3.txt")).size() - 6);  // 6: the empty NoID3 section
}


TEST_F(RobustnessTest, FilesThatChangeBetweenListingAndProbeAreCountedAtMostOnce) {
  Settings.SearchSubdirectory = False;
  const std::string tag = Tag_Bytes("T", "A");
  for (int i = 0; i < 40; ++i) Write_File(Music + "f" + std::to_string(i) + ".mp3", tag);
  // The count of found files is typed after the listing and before the probe:
  // change the folder right then.
  Sink.Show = [this](StatusLine line, int32_t) {
    if (line != StatusLine::Mp3EntriesFound) return;
    for (int i = 0; i < 40; i += 4) std::filesystem::remove(Settings.Mp3Folder + "f" + std::to_string(i) + ".mp3");
    std::filesystem::remove(Settings.Mp3Folder + "f1.mp3");
    mkfifo((Settings.Mp3Folder + "f1.mp3").c_str(), 0644);                 // now a FIFO
    std::filesystem::resize_file(Settings.Mp3Folder + "f2.mp3", 100);        // now too short
    std::filesystem::remove(Settings.Mp3Folder + "f3.mp3");
    std::filesystem::create_directory(Settings.Mp3Folder + "f3.mp3");       // now a folder
  };
  EXPECT_EQ(JobOutcome::Listed, Run().Outcome);
  const std::vector<std::string> lines = Lines_Of(Read_File(Lists + "mp3.txt"));
  EXPECT_EQ(2u + 40 - 10 - 3 + 6, lines.size());
  // The files that vanished are told of; the FIFO, the short file and the
  // folder are passed over by design.
  std::vector<std::string> vanished;
  for (int i = 0; i < 40; i += 4) vanished.push_back(Music + "f" + std::to_string(i) + ".mp3: No such file or directory");
  std::sort(vanished.begin(), vanished.end());
  std::sort(Told.begin(), Told.end());
  EXPECT_EQ(vanished, Told);
}

TEST_F(RobustnessTest, FolderThatVanishesDuringTheWalkContributesNothing) {
  Write_File(Music + "a/keep.mp3", Tag_Bytes("Keep", "A"));
  Write_File(Music + "b/gone.mp3", Tag_Bytes("Gone", "B"));
  Write_File(Music + "b/c/deeper.mp3", Tag_Bytes("Deeper", "C"));
  // Its sibling goes too, a file of a folder that stays, and a file after them.
  Write_File(Music + "d/also gone.mp3", Tag_Bytes("Also", "D"));
  Write_File(Music + "da/x/inner.mp3", Tag_Bytes("Inner", "X"));  // x goes, da (no songs) stays
  Write_File(Music + "e/lost.mp3", Tag_Bytes("Lost", "E"));
  Write_File(Music + "e/kept.mp3", Tag_Bytes("Kept", "E"));
  Write_File(Music + "f/last.mp3", Tag_Bytes("Last", "F"));
  // Listed by the walk, gone before the probes of the last batch.
  Sink.Show = [this](StatusLine line, int32_t count) {
    if (line != StatusLine::DirectoriesFound) return;
    ASSERT_EQ(8, count);
    std::filesystem::remove_all(Settings.Mp3Folder + "b");
    std::filesystem::remove_all(Settings.Mp3Folder + "d");
    std::filesystem::remove_all(Settings.Mp3Folder + "da/x");
    std::filesystem::remove(Settings.Mp3Folder + "e/lost.mp3");
  };
  EXPECT_EQ(JobOutcome::Listed, Run().Outcome);
  // Each folder is told of once, in its place; the one inside it goes unnamed with it.
  EXPECT_EQ((std::vector<std::string>{Music + "b/: No such file or directory", Music + "d/: No such file or directory",
                                      Music + "da/x/: No such file or directory",
                                      Music + "e/lost.mp3: No such file or directory"}),
            Told);
  const std::string list = Read_File(Lists + "mp3.txt");
  for (const char* kept : {"Keep", "Kept", "Last"}) EXPECT_NE(std::string::npos, list.find(kept)) << kept;
  for (const char* gone : {"Gone", "Deeper", "Also", "Inner", "Lost"}) EXPECT_EQ(std::string::npos, list.find(gone)) << gone;
}

TEST_F(RobustnessTest, TreeOfMoreFoldersThanDescriptorsIsListedWhole) {
  // Far more folders than the process may hold open: the walk and the
  // probes must keep only a bounded number of them open at once.
  for (int f = 0; f < 1500; ++f)
    Write_File(Music + "artist" + std::to_string(f % 10) + "/album" + std::to_string(f) + "/song.mp3",
               Tag_Bytes("Title " + std::to_string(f), "Artist"));
  Run();
  const std::string whole = Read_File(Lists + "mp3.txt");
  ASSERT_EQ(2u + 1500 + 6, Lines_Of(whole).size());
  unlink((Lists + "mp3.txt").c_str());
  EXPECT_TRUE(Finishes_Within(60, [&] {
    const rlimit limit{512, 512};
    setrlimit(RLIMIT_NOFILE, &limit);
    Told.clear();
    Run();
    return Told.empty() && Read_File(Lists + "mp3.txt") == whole;
  }));
}

TEST_F(RobustnessTest, ChainOf100000FoldersIsListedWithinBoundedMemory) {
  const MemoryFolder memory(Music);
  Settings.Mp3Folder = memory.Path;
  const FolderChainOnDisk chain(Settings.Mp3Folder, 100000, "bottom.mp3", Tag_Bytes("Bottom", "Deep"));
  ASSERT_TRUE(chain.Written);
  Write_File(Settings.Mp3Folder + "top.mp3", Tag_Bytes("Top", "Shallow"));
  const std::string said = Child_Says(120, [this] {
    // A net for a job that grows without bound: it fails at 2 GiB instead
    // of taking the machine's memory.
    long size = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &size) != 1) size = 0;
      std::fclose(statm);
    }
    const rlim_t net = static_cast<rlim_t>(size) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{2} << 30);
    const rlimit address_space{net, net};
    if (!Sanitized) setrlimit(RLIMIT_AS, &address_space);
    int32_t folders = -1;
    Sink.Show = [&](StatusLine line, int32_t count) {
      if (line == StatusLine::DirectoriesFound) folders = count;
    };
    const long before = Resident_KiB();
    const JobResult result = Run();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long grown = usage.ru_maxrss - before;
    std::string said;
    if (result.Outcome != JobOutcome::Listed || result.TaggedCount != 2 || result.Unreadable != 0 || !Told.empty())
      said += "not listed whole: " + std::to_string(result.TaggedCount) + " tagged; ";
    if (folders != 100000) said += std::to_string(folders) + " folders found; ";
    if (!Sanitized && grown > 100 * 1024) said += "the job took " + std::to_string(grown / 1024) + " MiB; ";
    return said;
  });
  EXPECT_EQ("", said);
  const std::string list = Read_File(Lists + "mp3.txt");
  for (const char* title : {"Top", "Bottom"}) EXPECT_NE(std::string::npos, list.find(title)) << title;
}

TEST_F(RobustnessTest, OneFileFoldersBeyondTheDescriptorLimitAreAllListedInEveryProbeMode) {
  for (int f = 0; f < 2000; ++f)
    Write_File(Music + "f" + std::to_string(f) + "/song.mp3", Tag_Bytes("Title " + std::to_string(f), "Artist"));
  Settings.Probe = ProbeMode::Serial;
  Run();
  const std::string whole = Read_File(Lists + "mp3.txt");
  ASSERT_EQ(2u + 2000 + 6, Lines_Of(whole).size());
  const struct {
    ProbeMode Mode;
    const char* Name;
  } modes[] = {{ProbeMode::Serial, "serial"}, {ProbeMode::Pool, "pool"}, {ProbeMode::Ring, "ring"},
               {ProbeMode::Automatic, "automatic"}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.Name);
    unlink((Lists + "mp3.txt").c_str());
    // 64 descriptors, and no raising them: far fewer than a batch's folders
    // and probes in flight would take as they come.
    const std::string said = Child_Says(60, [&] {
      const rlimit limit{64, 64};
      setrlimit(RLIMIT_NOFILE, &limit);
      Settings.Probe = mode.Mode;
      Told.clear();
      Run();
      std::string said;
      if (!Told.empty()) said += std::to_string(Told.size()) + " named unreadable, first " + Told[0] + "; ";
      if (Read_File(Lists + "mp3.txt") != whole) said += "the list differs";
      return said;
    });
    EXPECT_EQ("", said);
  }
}

TEST_F(RobustnessTest, DescriptorsThatAnotherThreadTakesAreWaitedFor) {
  for (int f = 0; f < 200; ++f)
    Write_File(Music + "f" + std::to_string(f) + "/song.mp3", Tag_Bytes("Title " + std::to_string(f), "Artist"));
  for (int f = 0; f < 50; ++f) Write_File(Music + "top" + std::to_string(f) + ".mp3", Tag_Bytes("Top", "Artist"));
  const struct {
    Flag Subdirectories;
    ProbeMode Mode;
    const char* Name;
  } cases[] = {{True, ProbeMode::Serial, "serial"}, {True, ProbeMode::Pool, "pool"}, {True, ProbeMode::Ring, "ring"},
               {True, ProbeMode::Automatic, "automatic"}, {False, ProbeMode::Automatic, "the MP3 folder alone"},
               {False, ProbeMode::Pool, "the MP3 folder alone, pool"}};
  for (const auto& c : cases) {
    if (ThreadSanitized && c.Mode != ProbeMode::Serial && c.Mode != ProbeMode::Pool) continue;
    // AddressSanitizer's own start of a thread takes descriptors, which the
    // neighbour below may hold: it then reports a thread it started as not
    // started. Threads are started only by the concurrent modes.
    if (AddressSanitized && c.Mode != ProbeMode::Serial) continue;
    SCOPED_TRACE(c.Name);
    Settings.SearchSubdirectory = c.Subdirectories;
    Settings.Probe = ProbeMode::Serial;
    Run();
    const std::string whole = Read_File(Lists + "mp3.txt");
    unlink((Lists + "mp3.txt").c_str());
    const std::string said = Child_Says(60, [&] {
      const rlimit limit{64, 64};
      setrlimit(RLIMIT_NOFILE, &limit);
      // Every millisecond or so another thread takes every descriptor left
      // for a millisecond, as the rest of a program might.
      const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
      std::atomic<bool> stop{false};
      std::thread neighbour([&] {
        std::vector<int> taken;
        while (!stop) {
          for (int fd; (fd = dup(null)) >= 0;) taken.push_back(fd);
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          for (const int fd : taken) close(fd);
          taken.clear();
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      });
      // It stops before the list is written: writing is no part of this.
      const auto stop_neighbour = [&] {
        stop = true;
        if (neighbour.joinable()) neighbour.join();
      };
      Sink.Show = [&](StatusLine line, int32_t) {
        if (line == StatusLine::Outputting) stop_neighbour();
      };
      Settings.Probe = c.Mode;
      Told.clear();
      const JobResult result = Run();
      stop_neighbour();
      std::string said;
      if (result.Outcome != JobOutcome::Listed)
        said += "outcome " + std::to_string(static_cast<int>(result.Outcome)) + " " + result.Failure.Reason + "; ";
      if (!Told.empty()) said += std::to_string(Told.size()) + " named unreadable, first " + Told[0] + "; ";
      if (Read_File(Lists + "mp3.txt") != whole) said += "the list differs";
      return said;
    });
    EXPECT_EQ("", said);
  }
}

TEST(DescriptorLimit, SoftLimitIsRaisedTowardTheHardOneAndNeverLowered) {
  rlimit now{};
  ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &now));
  const struct {
    rlim_t Soft, Hard, Raised;
  } cases[] = {
      {64, 4096, 4096},
      {64, 200000, 65536},      // a program that sizes tables by the limit stays small
      {100000, 200000, 100000}, // above that already: left alone
  };
  for (const auto& c : cases) {
    if (c.Hard > now.rlim_max) continue;  // no raising the hard limit here
    SCOPED_TRACE(c.Soft);
    EXPECT_EQ("", Child_Says(10, [&] {
      const rlimit limit{c.Soft, c.Hard};
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("cannot set the limit");
      Raise_DescriptorLimit();
      rlimit raised{};
      getrlimit(RLIMIT_NOFILE, &raised);
      return raised.rlim_cur == c.Raised && raised.rlim_max == c.Hard ? std::string()
                                                                       : "soft limit " + std::to_string(raised.rlim_cur);
    }));
  }
}

TEST_F(RobustnessTest, TwoRunsIntoOneListFolderEachLeaveAWholeList) {
  Write_File(Music + "one/a.mp3", Tag_Bytes("One", "A"));
  for (int i = 0; i < 2000; ++i) Write_File(Music + "two/" + std::to_string(i) + ".mp3", Tag_Bytes("Two", "B"));
  Settings.SearchSubdirectory = False;
  std::string whole[2];
  for (int k = 0; k < 2; ++k) {
    Settings.Mp3Folder = Music + (k ? "two/" : "one/");
    Run();
    whole[k] = Read_File(Lists + "mp3.txt");
  }
  ASSERT_NE(whole[0], whole[1]);

  pid_t writers[2];
  for (int k = 0; k < 2; ++k) {
    writers[k] = fork();
    if (writers[k] == 0) {
      Settings.Mp3Folder = Music + (k ? "two/" : "one/");
      for (int round = 0; round < 15; ++round) Run();
      _exit(0);
    }
  }
  // Read the list over and over while both write it: always one whole list.
  int reads = 0, mixed = 0;
  for (int alive = 2; alive > 0;) {
    const std::string now = Read_File(Lists + "mp3.txt");
    ++reads;
    if (now != whole[0] && now != whole[1]) ++mixed;
    for (pid_t& w : writers) {
      if (w > 0 && waitpid(w, nullptr, WNOHANG) == w) w = 0, --alive;
    }
  }
  EXPECT_EQ(0, mixed) << "of " << reads << " reads";
  const std::string last = Read_File(Lists + "mp3.txt");
  EXPECT_TRUE(last == whole[0] || last == whole[1]);
  EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
}

}  // namespace
