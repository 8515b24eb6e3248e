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
#include <string>
#include <vector>
#include <thread>

#include "list/probe_batch.h"
#include "platform/probe_remote.h"
#include "tests/list/fixtures.h"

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
