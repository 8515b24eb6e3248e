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

struct Mode {
  const char* Name;
  ProbeMode Probe;  ///< Automatic: the ring on this local disk where the kernel allows it
};
const Mode ConcurrentModes[] = {
    {"automatic", ProbeMode::Automatic}, {"thread pool", ProbeMode::Pool}, {"io_uring", ProbeMode::Ring}};

class ProbeModesTest : public ListJobTest {
 protected:
  void Vanish() {
    for (const std::string& path : Vanishing) unlink(path.c_str());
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
    // Unreadable, even to root: a file where a folder is expected. A link in
    // a loop leads nowhere, like a dangling one: passed over.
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

  JobRun Job(ProbeMode probe) {
    Settings.Probe = probe;
    Make_Vanishing();
    JobRun run;
    Sink.Show = [&](StatusLine line, int32_t count) {
      run.Lines.push_back(U8(Shown_Text(Status_Text(line, count))));
      // In one folder, shown between the search and the probes.
      if (line == StatusLine::Mp3EntriesFound) Vanish();
    };
    Sink.Cannot_Read = [&](const std::string& path, const std::string& reason) {
      run.Told.push_back(path + ": " + reason);
      // Told as the first probes of a batch are filed: where the batch holds
      // more names than are probed at once, the last are found but not probed.
      Vanish();
    };
    Run();
    run.List = Read_File(List_Path(Settings));
    unlink(List_Path(Settings).c_str());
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
            Settings.OutputFormat = static_cast<int16_t>(layout);
            Settings.SearchSubdirectory = subdirectories;
            Settings.ExportOnlyFilename = untagged;
            Settings.ReadId3v2 = id3v2;
            const JobRun serial = Job(ProbeMode::Serial);
            ASSERT_FALSE(serial.List.empty());
            ASSERT_EQ(told[subdirectories == True], serial.Told.size()) << testing::PrintToString(serial.Told);
            for (const Mode& mode : ConcurrentModes) {
              SCOPED_TRACE(mode.Name);
              EXPECT_EQ(serial, Job(mode.Probe));
            }
          }
  }

  std::vector<std::string> Vanishing;  ///< files to remove while the job runs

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
  // The link through a file; in one folder the vanished file too.
  Expect_SameRuns(6, true, {2, 1});
}

TEST_F(ProbeModesTest, EveryAudioFormatAndColumnListsTheSameConcurrentlyAsSerially) {
  Make_Tree(6, 5, 10);
  // Each format's fixture, in folders of their own and among the MP3 files.
  for (const std::string& fixture : Folder_Entries(AUDIO_FIXTURES)) {
    if (fixture.ends_with(".sh")) continue;
    const std::string bytes = Read_File(std::string(AUDIO_FIXTURES) + "/" + fixture);
    for (const char* folder : {"", "formats/", "artist1/album1/"}) Write_File(Music + folder + fixture, bytes);
  }
  Settings.AllAudio = True;
  // Every column but the modification time: each run writes its vanishing file anew.
  Settings.CatalogueFields = All_CatalogueFields();
  std::erase(Settings.CatalogueFields, CatalogueField::Modified);
  for (const int layout : {0, 5})
    for (const Flag subdirectories : {False, True}) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << (subdirectories == True ? " -r" : ""));
      Settings.OutputFormat = static_cast<int16_t>(layout);
      Settings.SearchSubdirectory = subdirectories;
      const JobRun serial = Job(ProbeMode::Serial);
      ASSERT_NE(std::string::npos, serial.List.find(layout == 5 ? "\"Ogg Vorbis\"" : "Fixture Title")) << serial.List;
      for (const Mode& mode : ConcurrentModes) {
        SCOPED_TRACE(mode.Name);
        EXPECT_EQ(serial, Job(mode.Probe));
      }
    }
}

TEST_F(ProbeModesTest, ManyFoldersAndFilesListTheSameAcrossBatches) {
  // More folders, and more files in one folder, than a batch of probes holds.
  Make_Tree(300, 2, 4200);
  // The link through a file, and the vanished file in either scan.
  Expect_SameRuns(1, false, {2, 2});
}

TEST_F(ProbeModesTest, EveryCodePageListsTheSameConcurrentlyAsSerially) {
  // Texts that every probing thread converts in the list's code page: ID3v2
  // frames in Latin-1, UTF-16 and UTF-8, and ID3v1 tags of eight-bit bytes,
  // which a double-byte page decodes through a converter of its own.
  for (int k = 0; k < 2400; ++k) {
    const std::string n = std::to_string(k);
    const std::string v1 = Tag_Bytes("\x93\x8C\x8B\x9E " + n, "\xB0\xA1\xC4\xE9\xA4\xA4" + n, "\xCA\xE8\xED\xEE",
                                     "1999", "\xE9\x81\x41\x82" + n);
    std::string head;
    if (k % 3 == 0)
      head = Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Motörhead ñ " + n) +
                              Id3v2_TextFrame(3, "TPE1", "東京事変 " + n, Utf16Bom) +
                              Id3v2_TextFrame(3, "TALB", "서울의 밤 Кино", Utf16Bom));
    else if (k % 3 == 1)
      head = Id3v2_Tag(4, Id3v2_TextFrame(4, "TIT2", "Кино 夜に駆ける " + n, Utf8) +
                              Id3v2_TextFrame(4, "TPE1", "Ελληνικά ä " + n) + Id3v2_CommentFrame(4, "", "中文 " + n));
    Write_File(Music + "folder " + std::to_string(k / 50) + "/" + n + ".mp3", head + std::string(200, 'a') + v1);
  }
  Settings.SearchSubdirectory = True;
  const struct {
    const char* Name;
    Flag Id3v2;
    int16_t Layout;
  } runs[] = {{"-2 -l 0", True, 0}, {"-2 -l 5", True, 5}, {"-l 5", False, 5}};
  for (const int code_page : {1252, 1251, 932, 936, 949, 950}) {
    for (const auto& run : runs) {
      SCOPED_TRACE(testing::Message() << "-c " << code_page << " " << run.Name);
      Settings.CodePage = code_page;
      Settings.ReadId3v2 = run.Id3v2;
      Settings.OutputFormat = run.Layout;
      const JobRun serial = Job(ProbeMode::Serial);
      ASSERT_GT(serial.List.size(), 2400u * 40);
      // A race shows in some runs only: each mode runs more than once.
      for (int round = 0; round < 2; ++round) {
        for (const Mode& mode : ConcurrentModes) {
          SCOPED_TRACE(mode.Name);
          EXPECT_EQ(serial, Job(mode.Probe));
        }
      }
    }
  }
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
  ProbeEngine engine;
  const ProbeMode mode = Start_ProbeEngine(engine, ProbeMode::Ring, DefaultProbeDepth, CodePage{}, reason);
  Stop_ProbeEngine(engine);
  if (Kernel_AllowsIoUring()) {
    EXPECT_EQ(ProbeMode::Ring, mode) << reason;
    EXPECT_EQ("", reason);
  } else {
    EXPECT_EQ(ProbeMode::Pool, mode) << reason;
    EXPECT_NE("", reason) << "the pool stands in for io_uring without saying why";
  }
}

}  // namespace
