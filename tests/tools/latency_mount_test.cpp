#include "tools/bench/latency_mount.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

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

}  // namespace
