#include "tools/bench/latency_mount.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <latch>
#include <map>
#include <string>
#include <vector>
#include <thread>

#include "list/probe_batch.h"
#include "platform/probe_remote.h"
#include "tests/list/fixtures.h"
#include "tools/bench/folder_turns.h"

namespace {

using Clock = std::chrono::steady_clock;

class LatencyMountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write_File(Dir.Path + "share/song.mp3", Content);
    Make_Folders(Dir.Path + "mount");
  }
  void TearDown() override { Unmount_Latency(Mount); }

  /// Mounts the share, or skips the test where FUSE is missing.
  void Mount_Share(const LatencyOptions& options) {
    std::string reason;
    if (access("/dev/fuse", F_OK) != 0) GTEST_SKIP() << "no /dev/fuse here: FUSE mounts cannot be tested";
    ASSERT_TRUE(Mount_Latency(Dir.Path + "share", Dir.Path + "mount", options, Mount, reason)) << reason;
  }

  std::string Mounted(const std::string& name) { return Dir.Path + "mount/" + name; }

  const std::string Content = std::string(5000, 'x') + Tag_Bytes("Held", "Share");
  ScopedTempDir Dir;
  LatencyMount Mount;
};

TEST_F(LatencyMountTest, ReadsWaitUntilReleasedAndNothingElseDoes) {
  Mount_Share({0, true});
  struct stat st;
  ASSERT_EQ(0, stat(Mounted("song.mp3").c_str(), &st));  // measuring is not held
  EXPECT_EQ(static_cast<off_t>(Content.size()), st.st_size);

  std::atomic<bool> done{false};
  std::string read;
  std::thread reader([&] {
    read = Read_File(Mounted("song.mp3"));
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(done) << "a read went through before it was released";
  Release_HeldReads(Mount);
  reader.join();
  EXPECT_EQ(Content, read);
}

TEST_F(LatencyMountTest, AHeldReaderStillEndsOnSigint) {
  Mount_Share({0, true});
  const pid_t child = fork();
  if (child == 0) {
    char byte;
    const int fd = open(Mounted("song.mp3").c_str(), O_RDONLY);
    if (fd >= 0 && read(fd, &byte, 1) == 1) _exit(0);
    _exit(1);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int status = 0;
  ASSERT_EQ(0, waitpid(child, &status, WNOHANG)) << "the read was not held";
  kill(child, SIGINT);
  const Clock::time_point start = Clock::now();
  while (waitpid(child, &status, WNOHANG) == 0 && Clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(WIFSIGNALED(status)) << "the reader did not end on SIGINT";
  EXPECT_EQ(SIGINT, WTERMSIG(status));
}

TEST_F(LatencyMountTest, EveryRequestWaitsTheDelay) {
  Mount_Share({20000, false});
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Content, Read_File(Mounted("song.mp3")));  // lookup, open, read, release at least
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(4 * 20));
}

// Threads open and measure files at once, all in one folder or each in a
// folder of its own; the share counts how many of their requests it served
// at once. The opening matters: some kernels look up the names of one folder
// one at a time whatever the share does, but open the files in parallel.
TEST_F(LatencyMountTest, ASerialShareServesOneRequestAtATimePerFolder) {
  constexpr int Threads = 8;
  constexpr int DelayUs = 50000;
  const struct {
    const char* What;
    bool Serial;
    bool OneFolder;
    bool FolderOverlaps;  ///< requests in one folder were served at once
    bool ShareOverlaps;   ///< requests anywhere were served at once
  } cases[] = {
      {"one at a time, one folder", true, true, false, false},
      {"in parallel, one folder", false, true, true, true},
      {"one at a time, a folder each", true, false, false, true},
      {"in parallel, a folder each", false, false, false, true},
  };
  if (access("/dev/fuse", F_OK) != 0) GTEST_SKIP() << "no /dev/fuse here: FUSE mounts cannot be tested";
  for (int f = 0; f < Threads; ++f)
    for (int n = 0; n < Threads; ++n)
      Write_File(Dir.Path + "share/f" + std::to_string(f) + "/" + std::to_string(n), "x");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string counts_path = Dir.Path + "counts";
    unlink(counts_path.c_str());
    std::string reason;
    ASSERT_TRUE(Mount_Latency(Dir.Path + "share", Dir.Path + "mount",
                              {.DelayUs = DelayUs, .SerialLookups = c.Serial, .CountsPath = counts_path}, Mount,
                              reason))
        << reason;
    // Opened beforehand, the folders are not looked up by the threads: every
    // request they cause names an entry of the folder they measure in.
    std::vector<int> folders;
    for (int t = 0; t < (c.OneFolder ? 1 : Threads); ++t)
      folders.push_back(open(Mounted("f" + std::to_string(t)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::latch start(Threads);
    std::atomic<int> measured{0};
    const Clock::time_point begun = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
      threads.emplace_back([&, t] {
        const int folder = folders[c.OneFolder ? 0 : t];
        const std::string name = std::to_string(c.OneFolder ? t : 0);
        start.arrive_and_wait();
        const int fd = openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size == 1) ++measured;
        if (fd >= 0) close(fd);
      });
    for (std::thread& thread : threads) thread.join();
    const Clock::duration took = Clock::now() - begun;
    for (int fd : folders) close(fd);
    Unmount_Latency(Mount);
    EXPECT_EQ(Threads, measured);

    std::map<std::string, TurnCounts> counts = Read_TurnCounts(counts_path);
    ASSERT_TRUE(counts.count("*")) << "the share wrote no counts";
    EXPECT_EQ(c.ShareOverlaps ? 2 : 1, std::min(counts["*"].Most, 2)) << counts["*"].Most << " at once in all";
    for (size_t t = 0; t < folders.size(); ++t) {
      const std::string folder = "/f" + std::to_string(t);
      SCOPED_TRACE(folder);
      // A lookup and an opening of every name at least, each in its folder.
      EXPECT_GE(counts[folder].Requests, 2 * (c.OneFolder ? Threads : 1));
      EXPECT_EQ(c.FolderOverlaps ? 2 : 1, std::min(counts[folder].Most, 2)) << counts[folder].Most << " at once";
    }
    // One after another, each lookup and each opening takes its round trip.
    if (c.Serial && c.OneFolder) {
      EXPECT_GE(took, std::chrono::microseconds(2 * Threads * DelayUs));
    }
  }
}

TEST_F(LatencyMountTest, AShareIsToldFromALocalDiskAndProbedAlikeInEveryMode) {
  const auto tag_of = [](size_t n) { return Tag_Bytes("Song " + std::to_string(n), "Share"); };
  for (size_t n = 0; n < 12; ++n) Write_File(Dir.Path + "share/" + std::to_string(n) + ".mp3", Content + tag_of(n));
  Mount_Share({1000, false});
  const int local = open((Dir.Path + "share").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int share = open((Dir.Path + "mount").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(local, 0);
  ASSERT_GE(share, 0);
  EXPECT_FALSE(Is_RemoteFolder(local));
  EXPECT_TRUE(Is_RemoteFolder(share));
  std::vector<std::string> names;
  for (int n = 0; n < 12; ++n) names.push_back(std::to_string(n) + ".mp3");
  // A batch is on a share as soon as one of its folders is.
  const auto slots_in = [&](int first_folder) {
    std::vector<ProbeSlot> slots;
    for (size_t n = 0; n < names.size(); ++n) {
      slots.push_back({n < 2 ? first_folder : share, names[n].c_str(), ProbeOutcome::Pending, -1, {}});
      slots.back().ListedRegular = n % 2 == 0;
    }
    return slots;
  };
  EXPECT_TRUE(Holds_RemoteFolder(slots_in(local).data(), names.size()));
  EXPECT_FALSE(Holds_RemoteFolder(slots_in(local).data(), 2));
  for (const ProbeMode mode : {ProbeMode::Automatic, ProbeMode::Pool, ProbeMode::Ring, ProbeMode::Serial}) {
    SCOPED_TRACE(static_cast<int>(mode));
    std::string reason;
    ProbeEngine engine;
    Start_ProbeEngine(engine, mode, 8, CodePage{}, reason);
    std::vector<ProbeSlot> slots = slots_in(local);
    Probe_Batch(engine, slots.data(), slots.size());
    Stop_ProbeEngine(engine);
    for (size_t n = 0; n < names.size(); ++n) {
      SCOPED_TRACE(names[n]);
      ASSERT_EQ(ProbeOutcome::Tagged, slots[n].Outcome) << std::strerror(slots[n].Error);
      EXPECT_EQ(tag_of(n), std::string(reinterpret_cast<const char*>(slots[n].Tail), ProbeTailSize));
    }
  }
  close(local);
  close(share);
}

}  // namespace
