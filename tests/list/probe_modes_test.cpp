// The list job probing many files at once lists exactly what it lists probing
// one file after another: every layout, both scans, with and without the
// untagged names and the ID3v2 tags, on a tree with hostile entries and files
// that vanish between the search and the probe.

#include <gtest/gtest.h>
#include <liburing.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "list/create_id3list.h"
#include "list/probe_batch.h"
#include "list/settings.h"
#include "list/status_sink.h"
#include "tests/list/fixtures.h"
#include "tests/list/list_job_fixture.h"
#include "tools/bench/id3v2_bytes.h"

namespace {

/// What one run of the job gave: the list file, the status lines and what
/// it told could not be read.
struct JobRun {
  std::string List;
  std::vector<std::string> Lines;
  std::vector<std::string> Told;
  bool operator==(const JobRun&) const = default;
};

// The run being recorded, and the files to remove while it runs.
JobRun* Recording = nullptr;
std::vector<std::string> Vanishing;

void Vanish() {
  for (const std::string& path : Vanishing) unlink(path.c_str());
}

void Record_Line(const std::u16string& text, int, int) {
  const std::string line = U8(Shown_Text(text));
  Recording->Lines.push_back(line);
  // In one folder, typed between the search and the probes.
  if (line.find("files have MP3 extension.") != std::string::npos) Vanish();
}

void Record_Told(const std::string& path, const std::string& reason) {
  Recording->Told.push_back(path + ": " + reason);
  // Told as the first probes of a batch are filed: where the batch holds
  // more names than are probed at once, the last are found but not probed.
  Vanish();
}

struct Mode {
  const char* Name;
  const char* Switch;  ///< QUAVERON_PROBE; null: unset, the ring on this local disk where the kernel allows it
};
const Mode ConcurrentModes[] = {{"automatic", nullptr}, {"thread pool", "pool"}, {"io_uring", "ring"}};

class ProbeModesTest : public ListJobTest {
 protected:
  void TearDown() override {
    unsetenv("QUAVERON_PROBE");
    Vanishing.clear();
    ListJobTest::TearDown();
  }

  /// Songs in folders spread over two levels, songs of the MP3 folder itself,
  /// and the entries the job must pass over or cannot read.
  void Make_Tree(int folders, int per_folder, int root_songs) {
    for (int f = 0; f < folders; ++f) {
      const std::string folder = "artist" + std::to_string(f % 7) + "/album" + std::to_string(f) + "/";
      for (int n = 0; n < per_folder; ++n) Write_File(Music + folder + Song_Name(f, n), Song(f * per_folder + n));
    }
    for (int n = 0; n < root_songs; ++n) Write_File(Music + Song_Name(-1, n), Song(n));
    Write_File(Music + "short.mp3", std::string(127, 'x'));
    ASSERT_EQ(0, mkfifo((Music + "fifo.mp3").c_str(), 0644));
    Make_Socket(Music + "socket.mp3");
    ASSERT_EQ(0, symlink("nowhere.mp3", (Music + "dangling.mp3").c_str()));
    Make_Folders(Music + "x.mp3/inside");
    Write_File(Music + "x.mp3/inside/found.mp3", Song(7));
    // Unreadable, even to root: a file where a folder is expected, a loop.
    Write_File(Music + "plain", "not a folder");
    ASSERT_EQ(0, symlink("plain/x.mp3", (Music + "not-a-folder.mp3").c_str()));
    ASSERT_EQ(0, symlink("loop.mp3", (Music + "loop.mp3").c_str()));
  }

  /// A file of the MP3 folder, listed last, that is found by the search and
  /// gone by the time it is probed.
  void Make_Vanishing() {
    Vanishing = {Music + "zz vanishing.mp3"};
    for (const std::string& path : Vanishing) Write_File(path, Song(3));
  }

  JobRun Job(const char* probe_switch) {
    if (probe_switch) setenv("QUAVERON_PROBE", probe_switch, 1);
    else unsetenv("QUAVERON_PROBE");
    Make_Vanishing();
    JobRun run;
    Recording = &run;
    Status = StatusSink{};
    Status.Type_Text = Record_Line;
    Status.Cannot_Read = Record_Told;
    Create_ID3List();
    Status = StatusSink{};
    Recording = nullptr;
    run.List = Read_File(List_Path());
    unlink(List_Path().c_str());
    return run;
  }

  /// Each setting's run, serial and concurrent, must be one and the same;
  /// told is how many entries the serial run tells of, in one folder and
  /// with the walk.
  void Expect_SameRuns(int layouts, bool both_id3v2, const size_t (&told)[2]) {
    for (int layout = 0; layout < layouts; ++layout)
      for (const Flag subdirectories : {False, True})
        for (const Flag untagged : {False, True})
          for (const Flag id3v2 : {False, True}) {
            if (id3v2 == True && !both_id3v2) continue;
            SCOPED_TRACE(testing::Message() << "layout " << layout << (subdirectories == True ? " -r" : "")
                                            << (untagged == True ? " -u" : "") << (id3v2 == True ? " -2" : ""));
            OutputFormat = static_cast<int16_t>(layout);
            SearchSubdirectory = subdirectories;
            ExportOnlyFilename = untagged;
            ReadId3v2 = id3v2;
            const JobRun serial = Job("serial");
            ASSERT_FALSE(serial.List.empty());
            ASSERT_EQ(told[subdirectories == True], serial.Told.size()) << testing::PrintToString(serial.Told);
            for (const Mode& mode : ConcurrentModes) {
              SCOPED_TRACE(mode.Name);
              EXPECT_EQ(serial, Job(mode.Switch));
            }
          }
  }

  static std::string Song_Name(int folder, int n) {
    return "track " + std::to_string(n) + " of " + std::to_string(folder) + ".mp3";
  }

  /// Song k: ID3v1 tagged, untagged, or with an ID3v2 tag at its head too.
  static std::string Song(int k) {
    const std::string audio(200 + k % 13, 'a');
    const std::string v1 = Tag_Bytes("Title " + std::to_string(k * 37 % 101), "Artist " + std::to_string(k % 17),
                                     "Album", "1999", k % 3 ? "" : "a comment");
    switch (k % 4) {
      case 0: return audio + std::string(128, 'u');
      case 1: return Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Head " + std::to_string(k))) + audio + v1;
      default: return audio + v1;
    }
  }

  static void Make_Socket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address));
    close(sock);
  }
};

TEST_F(ProbeModesTest, EveryLayoutAndOptionListsTheSameConcurrentlyAsSerially) {
  Make_Tree(12, 9, 40);
  // The two links; in one folder the vanished file too.
  Expect_SameRuns(6, true, {3, 2});
}

TEST_F(ProbeModesTest, ManyFoldersAndFilesListTheSameAcrossBatches) {
  // More folders, and more files in one folder, than a batch of probes holds.
  Make_Tree(300, 2, 4200);
  // The two links, and the vanished file in either scan.
  Expect_SameRuns(1, false, {3, 3});
}

/// Whether this kernel lets this process use io_uring with every operation a
/// probe takes, asked of the kernel without the engine.
bool Kernel_AllowsIoUring() {
  io_uring ring;
  if (io_uring_queue_init(4, &ring, 0) < 0) return false;
  io_uring_probe* probe = io_uring_get_probe_ring(&ring);
  bool all = probe != nullptr;
  for (int op : {IORING_OP_STATX, IORING_OP_OPENAT, IORING_OP_READ, IORING_OP_CLOSE})
    all = all && io_uring_opcode_supported(probe, op);
  if (probe) io_uring_free_probe(probe);
  io_uring_queue_exit(&ring);
  return all;
}

// The concurrent runs above take io_uring only where the engine says Ring.
TEST(ProbeEngine, RingModeTakesIoUringWhereTheKernelAllowsItElseThePoolAndTellsWhy) {
  std::string reason;
  const ProbeMode mode = Start_ProbeEngine(ProbeMode::Ring, DefaultProbeDepth, reason);
  Stop_ProbeEngine();
  if (Kernel_AllowsIoUring()) {
    EXPECT_EQ(ProbeMode::Ring, mode) << reason;
    EXPECT_EQ("", reason);
  } else {
    EXPECT_EQ(ProbeMode::Pool, mode) << reason;
    EXPECT_NE("", reason) << "the pool stands in for io_uring without saying why";
  }
}

}  // namespace
