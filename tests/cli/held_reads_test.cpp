// quaveron-list on a share whose reads never come back: Ctrl-C still ends
// it at once, and it leaves nothing in the list folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/list/fixtures.h"
#include "tools/bench/latency_mount.h"

namespace {

/// Starts quaveron-list with args, its output thrown away, probing as mode says.
pid_t Start_List(const std::vector<std::string>& args, const char* mode) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv{const_cast<char*>(QUAVERON_LIST)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    signal(SIGINT, SIG_DFL);  // as a terminal starts it, even where the tests run in the background
    if (*mode) setenv("QUAVERON_PROBE", mode, 1);
    else unsetenv("QUAVERON_PROBE");
    execv(QUAVERON_LIST, argv.data());
    _exit(127);
  }
  return child;
}

/// The child's wait status once it ended, or -1 when it still runs after seconds.
int Status_Within(pid_t child, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status;
}

TEST(HeldReadsTest, QuaveronListEndsOnSigintWhileAReadHangs) {
  ScopedTempDir dir;
  const std::string songs = dir.Path + "songs/", share = dir.Path + "share/", lists = dir.Path + "lists/";
  Write_File(songs + "sub/a.mp3", std::string(300, 'a') + Tag_Bytes("Held", "Nobody"));
  Write_File(songs + "b.mp3", std::string(300, 'b'));
  Make_Folders(share);
  Make_Folders(lists);
  LatencyMount mount;
  std::string reason;
  if (!Mount_Latency(songs, share, {0, true}, mount, reason)) GTEST_SKIP() << "no held-reads share: " << reason;
  for (const char* mode : {"serial", "pool", ""}) {
    for (const char* scan : {"-l0", "-rl0"}) {
      SCOPED_TRACE(testing::Message() << "probe mode '" << mode << "' " << scan);
      const pid_t child = Start_List({scan, "-o", lists, share}, mode);
      ASSERT_EQ(-1, Status_Within(child, 1.0)) << "ended although its reads hang";
      kill(child, SIGINT);
      const int status = Status_Within(child, 5.0);
      if (status == -1) {
        Release_HeldReads(mount);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
      }
      ASSERT_NE(-1, status) << "still running 5 s after SIGINT";
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "wait status " << status;
      EXPECT_TRUE(std::filesystem::is_empty(lists)) << "the list folder keeps a file";
    }
  }
  Unmount_Latency(mount);
}

}  // namespace
