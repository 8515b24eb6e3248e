#include "list/probe_batch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/file_read.h"
#include "platform/probe_step.h"
#include "tests/list/fixtures.h"

namespace {

/// One entry of the hostile tree and what probing it must find.
struct Entry {
  const char* Path;  ///< under the tree
  ProbeOutcome Expected;
  int Error;         ///< when Failed
};

const Entry HostileEntries[] = {
    {"a/tagged.mp3", ProbeOutcome::Tagged, 0},
    {"a/untagged.mp3", ProbeOutcome::Untagged, 0},
    {"a/empty.mp3", ProbeOutcome::TooShort, 0},
    {"a/127.mp3", ProbeOutcome::TooShort, 0},
    {"a/128tag.mp3", ProbeOutcome::Tagged, 0},        // the whole file is the tag
    {"a/128plain.mp3", ProbeOutcome::Untagged, 0},
    {"b/fifo.mp3", ProbeOutcome::NotRegular, 0},      // opening it would wait for a writer
    {"b/socket.mp3", ProbeOutcome::NotRegular, 0},
    {"b/dangling.mp3", ProbeOutcome::NotRegular, 0},  // a link to nothing is no file
    {"b/loop.mp3", ProbeOutcome::NotRegular, 0},      // nor is a link in a loop
    {"b/x.mp3", ProbeOutcome::NotRegular, 0},         // a folder
    {"b/device.mp3", ProbeOutcome::NotRegular, 0},    // /dev/null
    {"b/link.mp3", ProbeOutcome::Tagged, 0},          // a link to a/tagged.mp3
    {"c/vanished.mp3", ProbeOutcome::Failed, ENOENT}, // listed, then gone
    {"c/file/x.mp3", ProbeOutcome::Failed, ENOTDIR},  // a file where a folder should be
    {"c/big.mp3", ProbeOutcome::Tagged, 0},
};

/// A probe's work of its own once the file is open, as the job's options
/// have: here the same tail read as a plain probe's.
void Read_TailItself(ProbeSlot& slot, int fd, int64_t size, ProbeWorker&) {
  const int64_t got = Read_FdBytes(fd, size - static_cast<int64_t>(ProbeTailSize), slot.Tail, ProbeTailSize);
  if (got < 0) {
    slot.Outcome = ProbeOutcome::Failed;
    slot.Error = errno;
  } else if (got < static_cast<int64_t>(ProbeTailSize)) {
    slot.Outcome = ProbeOutcome::TooShort;
  } else {
    slot.Outcome = std::memcmp(slot.Tail, "TAG", 3) == 0 ? ProbeOutcome::Tagged : ProbeOutcome::Untagged;
  }
}

const ProbeMode Modes[] = {ProbeMode::Serial, ProbeMode::Pool, ProbeMode::Ring, ProbeMode::Automatic};

std::string Tag_Of(const std::string& title) { return Tag_Bytes(title, "Artist", "Album", "1999", "c"); }

void Make_Socket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.data(), path.size());
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address));
  close(sock);  // the socket file stays
}

class ProbeBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string& t = Dir.Path;
    Write_File(t + "a/tagged.mp3", std::string(1000, '\xFF') + Tag_Of("One"));
    Write_File(t + "a/untagged.mp3", std::string(1000, 'x'));
    Write_File(t + "a/empty.mp3", "");
    Write_File(t + "a/127.mp3", Tag_Of("Short").substr(0, 127));
    Write_File(t + "a/128tag.mp3", Tag_Of("Exact"));
    Write_File(t + "a/128plain.mp3", std::string(128, 'p'));
    Make_Folders(t + "b/x.mp3");
    ASSERT_EQ(0, mkfifo((t + "b/fifo.mp3").c_str(), 0644));
    Make_Socket(t + "b/socket.mp3");
    ASSERT_EQ(0, symlink("missing", (t + "b/dangling.mp3").c_str()));
    ASSERT_EQ(0, symlink("loop.mp3", (t + "b/loop.mp3").c_str()));
    ASSERT_EQ(0, symlink("/dev/null", (t + "b/device.mp3").c_str()));
    ASSERT_EQ(0, symlink("../a/tagged.mp3", (t + "b/link.mp3").c_str()));
    Write_File(t + "c/file", "not a folder");
    Write_File(t + "c/big.mp3", std::string(70000, '\0') + Tag_Of("Big"));
  }
  void TearDown() override {
    Stop_ProbeEngine(Engine);
    for (int fd : Folders) close(fd);
  }

  ProbeMode Start(ProbeMode mode, int depth, std::string& reason) {
    return Start_ProbeEngine(Engine, mode, depth, CodePage{}, reason);
  }

  void Probe(std::vector<ProbeSlot>& slots) { Probe_Batch(Engine, slots.data(), slots.size()); }

  /// The descriptor of folder under the tree, opened once.
  int Folder(const std::string& folder) {
    Folders.push_back(open((Dir.Path + folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return Folders.back();
  }

  /// One slot per hostile entry, repeated copies times, folders interleaved.
  /// Every second copy, or every copy when all_regular, claims that the
  /// folder listed each entry as a regular file, as when the entries were
  /// replaced since they were listed: the probe must find the same.
  std::vector<ProbeSlot> Hostile_Slots(int copies, bool all_regular = false) {
    const int a = Folder("a"), b = Folder("b"), c = Folder("c");
    std::vector<ProbeSlot> slots;
    for (int copy = 0; copy < copies; ++copy) {
      for (const Entry& e : HostileEntries) {
        const char* name = std::strchr(e.Path, '/') + 1;
        slots.push_back({e.Path[0] == 'a' ? a : e.Path[0] == 'b' ? b : c, name, ProbeOutcome::Pending, -1, {}});
        slots.back().ListedRegular = all_regular || copy % 2 == 1;
      }
    }
    return slots;
  }

  ScopedTempDir Dir;
  std::vector<int> Folders;
  ProbeEngine Engine;
};

void Expect_SameSlots(const std::vector<ProbeSlot>& expected, const std::vector<ProbeSlot>& got) {
  ASSERT_EQ(expected.size(), got.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(std::to_string(i) + " " + got[i].Name);
    EXPECT_EQ(expected[i].Outcome, got[i].Outcome);
    EXPECT_EQ(expected[i].Error, got[i].Error);
    if (got[i].Outcome == ProbeOutcome::Tagged || got[i].Outcome == ProbeOutcome::Untagged) {
      EXPECT_EQ(0, std::memcmp(expected[i].Tail, got[i].Tail, ProbeTailSize));
    }
  }
}

TEST_F(ProbeBatchTest, SerialProbeFilesEveryHostileEntry) {
  for (const bool listed_regular : {false, true}) {
    std::vector<ProbeSlot> slots = Hostile_Slots(1, listed_regular);
    Probe(slots);
    for (size_t i = 0; i < slots.size(); ++i) {
      const Entry& e = HostileEntries[i];
      SCOPED_TRACE(std::string(e.Path) + (listed_regular ? ", listed as a regular file" : ""));
      EXPECT_EQ(e.Expected, slots[i].Outcome);
      EXPECT_EQ(e.Error, slots[i].Error);
      if (e.Expected != ProbeOutcome::Tagged && e.Expected != ProbeOutcome::Untagged) continue;
      const std::string content = Read_File(Dir.Path + e.Path);
      EXPECT_EQ(content.substr(content.size() - ProbeTailSize),
                std::string(reinterpret_cast<const char*>(slots[i].Tail), ProbeTailSize));
    }
  }
}

TEST_F(ProbeBatchTest, EveryModeAndDepthFillsTheSameSlots) {
  std::vector<ProbeSlot> reference = Hostile_Slots(20);
  Probe(reference);
  for (ProbeMode mode : Modes) {
    for (int depth : {1, 3, 64}) {
      SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + " depth " + std::to_string(depth));
      std::string reason;
      const ProbeMode running = Start(mode, depth, reason);
      // On this local disk Automatic probes through the ring; its pool stands by for a share.
      EXPECT_EQ(mode == ProbeMode::Automatic ? ProbeMode::Pool : mode, running) << reason;
      // A started engine serves batch after batch; the second one's probes
      // read on their own, which on this disk Automatic hands to a few of
      // its pool's threads.
      for (const bool hooked : {false, true}) {
        std::vector<ProbeSlot> slots = Hostile_Slots(20);
        for (ProbeSlot& slot : slots) slot.Opened = hooked ? Read_TailItself : nullptr;
        Probe(slots);
        Expect_SameSlots(reference, slots);
      }
    }
  }
}

TEST_F(ProbeBatchTest, FilesVanishingMidRunAreFoundOrFailedNeverMixedUp) {
  // Many files spread over folders, every second one removed while the batch
  // runs: each slot holds its own file's tail, or says the file is gone.
  constexpr int PerFolder = 150;
  std::vector<std::string> names;
  for (int f = 0; f < 4; ++f) {
    for (int n = 0; n < PerFolder; ++n) {
      names.push_back("v" + std::to_string(f) + "/" + std::to_string(n) + ".mp3");
      Write_File(Dir.Path + names.back(), std::string(200, 'a') + Tag_Of(names.back()));
    }
  }
  for (ProbeMode mode : Modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    std::string reason;
    Start(mode, 16, reason);
    for (const std::string& name : names) Write_File(Dir.Path + name, std::string(200, 'a') + Tag_Of(name));
    std::vector<ProbeSlot> slots;
    for (int f = 0; f < 4; ++f) {
      const int fd = Folder("v" + std::to_string(f));
      for (int n = 0; n < PerFolder; ++n) {
        slots.push_back({fd, names[f * PerFolder + n].c_str() + 3, ProbeOutcome::Pending, -1, {}});
        slots.back().ListedRegular = n % 4 < 2;  // removed files too, either way
      }
    }
    std::atomic<bool> started{false};
    std::thread remover([&] {
      started = true;
      for (size_t i = 0; i < names.size(); i += 2) unlink((Dir.Path + names[i]).c_str());
    });
    while (!started) std::this_thread::yield();
    Probe(slots);
    remover.join();
    for (size_t i = 0; i < slots.size(); ++i) {
      SCOPED_TRACE(names[i]);
      if (slots[i].Outcome == ProbeOutcome::Failed) {
        EXPECT_EQ(ENOENT, slots[i].Error);
        EXPECT_EQ(0u, i % 2) << "only removed files may fail";
        continue;
      }
      ASSERT_EQ(ProbeOutcome::Tagged, slots[i].Outcome);
      EXPECT_EQ(Tag_Of(names[i]), std::string(reinterpret_cast<const char*>(slots[i].Tail), ProbeTailSize));
    }
  }
}

/// In a child process: forbids io_uring_setup with error, starts the engine
/// in the mode wanted and probes slots, which must come out as expected does.
/// The exit status is the mode in use, or 100 + a failed check.
int Mode_WhenRefused(int error, ProbeMode wanted, std::vector<ProbeSlot> slots,
                     const std::vector<ProbeSlot>& expected) {
  const pid_t child = fork();
  if (child == 0) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_io_uring_setup, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(error)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) _exit(101);
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) _exit(102);
    std::string reason;
    ProbeEngine engine;
    const ProbeMode mode = Start_ProbeEngine(engine, wanted, 8, CodePage{}, reason);
    if (reason.find(std::strerror(error)) == std::string::npos) _exit(103);
    Probe_Batch(engine, slots.data(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].Outcome != expected[i].Outcome || slots[i].Error != expected[i].Error ||
          std::memcmp(slots[i].Tail, expected[i].Tail, ProbeTailSize) != 0)
        _exit(104);
    }
    Stop_ProbeEngine(engine);
    _exit(static_cast<int>(mode));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ProbeBatchTest, FallsBackToThePoolWhereIoUringIsRefused) {
  // More slots than workers, spread over three folders.
  std::vector<ProbeSlot> expected = Hostile_Slots(20);
  Probe(expected);
  // Automatic then probes this local disk serially; the pool stands by for a share.
  for (const ProbeMode wanted : {ProbeMode::Ring, ProbeMode::Automatic}) {
    for (int error : {ENOSYS, EPERM}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(wanted)) + " " + std::strerror(error));
      EXPECT_EQ(static_cast<int>(ProbeMode::Pool), Mode_WhenRefused(error, wanted, Hostile_Slots(20), expected));
    }
  }
}

/// The hook of the fault below: reads the tail like a plain probe, and the
/// first time it runs after so many calls forbids io_uring_enter to this
/// thread, as a container's seccomp filter may: the kernel refuses the ring
/// in the middle of a batch.
int CallsBeforeRefusal = 0;
void Refuse_RingMidway(ProbeSlot& slot, int fd, int64_t size, ProbeWorker& worker) {
  if (CallsBeforeRefusal-- == 0) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_io_uring_enter, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      _exit(101);
  }
  Read_TailItself(slot, fd, size, worker);
}

TEST_F(ProbeBatchTest, RingRefusedMidBatchLeavesNoSlotUnprobed) {
  std::vector<ProbeSlot> expected = Hostile_Slots(20);
  Probe(expected);
  std::string reason;
  if (Start(ProbeMode::Ring, 8, reason) != ProbeMode::Ring) GTEST_SKIP() << "no io_uring here: " << reason;
  Stop_ProbeEngine(Engine);
  // In a child, whose threads the filter may change: the first batch is
  // refused midway, the second finds the ring refused from its start.
  const pid_t child = fork();
  if (child == 0) {
    if (Start(ProbeMode::Ring, 8, reason) != ProbeMode::Ring) _exit(102);
    CallsBeforeRefusal = 40;
    for (int batch = 0; batch < 2; ++batch) {
      std::vector<ProbeSlot> slots = Hostile_Slots(20);
      for (ProbeSlot& slot : slots) slot.Opened = Refuse_RingMidway;
      Probe(slots);
      for (size_t i = 0; i < slots.size(); ++i) {
        const bool same = slots[i].Outcome == expected[i].Outcome && slots[i].Error == expected[i].Error &&
                          std::memcmp(slots[i].Tail, expected[i].Tail, ProbeTailSize) == 0;
        if (!same) {
          std::fprintf(stderr, "batch %d slot %zu %s: outcome %d error %d, expected %d %d\n", batch, i,
                       slots[i].Name, static_cast<int>(slots[i].Outcome), slots[i].Error,
                       static_cast<int>(expected[i].Outcome), expected[i].Error);
          _exit(110 + batch);
        }
      }
    }
    Stop_ProbeEngine(Engine);
    _exit(CallsBeforeRefusal < 0 ? 0 : 103);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << "the child was killed";
  // 101: no filter, 103: never refused, 110/111: a slot of the first/second batch differs.
  EXPECT_EQ(0, WEXITSTATUS(status));
}

TEST(ProbeMode, HiddenSwitchForcesSerialPoolOrRing) {
  const struct {
    const char* Value;  ///< null: unset
    ProbeMode Mode;
  } cases[] = {
      {nullptr, ProbeMode::Automatic},
      {"serial", ProbeMode::Serial},
      {"pool", ProbeMode::Pool},
      {"ring", ProbeMode::Ring},  // on a local disk too
      {"rings", ProbeMode::Automatic},
      {"", ProbeMode::Automatic},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value ? c.Value : "unset");
    if (c.Value) setenv("QUAVERON_PROBE", c.Value, 1);
    else unsetenv("QUAVERON_PROBE");
    EXPECT_EQ(c.Mode, Probe_ModeFromEnvironment());
  }
  unsetenv("QUAVERON_PROBE");
}

}  // namespace
