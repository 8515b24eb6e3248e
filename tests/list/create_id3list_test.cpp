/*
 * Tests of the list job built on ListJobTest. Each test lays out files under Music, adjusts
 * Settings, calls Run, then checks three results: the SinkEvent sequence in Recorded, the list
 * files under Lists, and the outcome and counts in Result. Expected event sequences are built from
 * the small builders below and spliced together with Join. The Output and Closing tails are shared
 * across tests, and only the phase-specific prefix differs. Recorded is not cleared by Run, so a
 * test that runs the job more than once clears it between runs.
 */
#include "list/create_id3list.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "list/settings.h"
#include "list/status_sink.h"
#include "platform/code_page.h"
#include "platform/current_dir.h"
#include "tests/list/fixtures.h"
#include "tests/list/list_job_fixture.h"
#include "tools/bench/id3v2_bytes.h"

namespace {

// Each builder fills a SinkEvent as its type, its text, then three numbers. Only Line varies text
// and the second number, and only Wait sets the last number, to 1000.
SinkEvent Clr() { return {SinkEvent::Clear, {}, 0, 0, 0}; }
SinkEvent Line(const std::u16string& text, int y) { return {SinkEvent::Type, text, 5, y, 0}; }
SinkEvent Cue() { return {SinkEvent::Cue, {}, 0, 0, 0}; }
SinkEvent Wait() { return {SinkEvent::Wait, {}, 0, 0, 1000}; }

// Concatenates the groups in the order given.
std::vector<SinkEvent> Join(std::initializer_list<std::vector<SinkEvent>> parts) {
  std::vector<SinkEvent> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The tail of every run here that ends without a failure or a quit. It follows Output when a list
// was written, and follows the search line directly when there was nothing to list.
const std::vector<SinkEvent> Closing = {Wait(), Line(u"Complete.", 23), Cue(), Wait(), Clr(),
                                        Line(u"Created ID3List with Quaveron", 8),
                                        Line(u"Thanx!!", 30), Cue()};
// Shown only when there is something to list, between the count lines and Closing.
const std::vector<SinkEvent> Output = {Wait(), Clr(), Line(u"Outputing ID3 List........", 8), Cue()};

// In every expected list, the header line is followed by one empty CRLF line before the first
// entry.
const std::string Header0 = TextHeaders[0] + CRLF;
const std::string Header2 = TextHeaders[2] + CRLF;

class CreateID3ListTest : public ListJobTest {
 protected:
  void SetUp() override {
    ListJobTest::SetUp();
  }

  // The tag bytes go after a 1000-byte body of 0xFF. Untagged writes the same body with nothing
  // after it, so the two differ only in the tag.
  void Tagged(const std::string& path, const std::string& title, const std::string& artist) {
    Write_File(Music + path, std::string(1000, '\xFF') + Tag_Bytes(title, artist));
  }
  void Untagged(const std::string& path) { Write_File(Music + path, std::string(1000, '\xFF')); }
  // A layout-0 entry has three 30-wide fields joined by " / ", with the third field empty. For
  // example, "Abba" is followed by S(26). Both arguments must be at most 30 bytes.
  static std::string Entry0(const std::string& artist, const std::string& title) {
    return artist + S(30 - artist.size()) + " / " + title + S(30 - title.size()) + " / " + S(30) + CRLF;
  }
};

// Seven names end in .mp3 in any case: b, a, u, tiny, folder, fifo and dangling. Only b and a
// count as tagged and only u as untagged, so tiny, the folder, the FIFO and the dangling link fall
// in neither count.
TEST_F(CreateID3ListTest, SingleFolderScanReportsEveryPhase) {
  Tagged("b.mp3", "Bee", "Abba");
  Tagged("a.mp3", "Ant", "Zappa");
  Untagged("u.MP3");
  Write_File(Music + "tiny.mp3", std::string(127, 'x'));   // counted first, then in no list
  Make_Folders(Music + "folder.mp3");                       // counted first, never probed
  ASSERT_EQ(0, mkfifo((Music + "fifo.mp3").c_str(), 0644));  // must not hang the run
  ASSERT_EQ(0, symlink("gone", (Music + "dangling.mp3").c_str()));  // counted, never probed
  Untagged("sub/deeper.mp3");                               // below: not searched in this mode

  Run();

  // Successive count lines step down by 15 in Line's second number: 8, 23, 38, 53.
  EXPECT_EQ(Join({{Clr(), Line(u"Searching MP3 extension file.", 8), Cue(),
                   Line(u" 7files have MP3 extension.", 23), Cue(),
                   Line(u" 2files have ID3v1 TAG.", 38), Cue(),
                   Line(u" 1files have no ID3v1 TAG.", 53), Cue()},
                  Output, Closing}),
            Recorded);
  EXPECT_EQ(JobOutcome::Listed, Result.Outcome);
  EXPECT_EQ(2, Result.TaggedCount);
  EXPECT_EQ(1, Result.UntaggedCount);
  // Run leaves the current directory at the music folder.
  EXPECT_EQ(Music, Current_Dir() + "/");
  // Tagged entries stay in search order whatever the layout's key.
  EXPECT_EQ(Header0 + CRLF + Entry0("Zappa", "Ant") + Entry0("Abba", "Bee"),
            Read_File(Lists + "mp3.txt"));
}

// The only MP3 sits in a subfolder, so the single-folder search finds nothing. No count lines and
// no Output appear, and the old list is not touched.
TEST_F(CreateID3ListTest, SingleFolderScanWithNothingToListWritesNothing) {
  Untagged("sub/deeper.mp3");
  Write_File(Lists + "mp3.txt", "the old list");
  Run();
  EXPECT_EQ(Join({{Clr(), Line(u"Searching MP3 extension file.", 8), Cue()}, Closing}), Recorded);
  EXPECT_EQ("the old list", Read_File(Lists + "mp3.txt"));
  EXPECT_EQ(Music, Current_Dir() + "/");
  EXPECT_EQ(JobOutcome::NothingToList, Result.Outcome);
}

// The directory count leaves out the searched root: folder.mp3, A and A/B give 3. In this mode the
// MP3 count is 4, which is tagged plus untagged (2 + 2), so tiny.mp3 is not in it. A Wait and a
// Clear separate the directory count from the file counts, which start again at 8.
TEST_F(CreateID3ListTest, SubdirectoryScanReportsEveryPhase) {
  Settings.SearchSubdirectory = True;
  Tagged("top.mp3", "Top", "Band");
  Write_File(Music + "tiny.mp3", std::string(127, 'x'));
  Make_Folders(Music + "folder.mp3");
  Tagged("folder.mp3/inside.mp3", "In", "Side");
  Untagged("A/a.mp3");
  Untagged("A/B/b.mp3");
  Run();
  EXPECT_EQ(Join({{Clr(), Line(u"Searching Subdirectories...", 8), Cue(),
                   Line(u" 3 directories were found.", 23), Cue(), Wait(), Clr(),
                   Line(u" 4files have MP3 extension.", 8), Cue(),
                   Line(u" 2files have ID3v1 TAG.", 23), Cue(),
                   Line(u" 2files have no ID3v1 TAG.", 38), Cue(),
                   Line(u"Now sorting...", 53), Cue()},
                  Output, Closing}),
            Recorded);
  EXPECT_EQ(Music, Current_Dir() + "/");
}

// Here each tagged file has its own artist and title, so the layout's key decides the order.
// Layout 0 gives Apricot, banana, Cherry, and layout 1 gives apple, Mango, Zucchini, so capital
// and small letters are not kept apart in either. Layout 2 follows the file names 1, 2, 3.
TEST_F(CreateID3ListTest, SubdirectoryScanSortsByTheLayoutsKey) {
  Settings.SearchSubdirectory = True;
  Settings.ExportOnlyFilename = True;
  Tagged("z/1.mp3", "Mango", "Cherry");
  Tagged("y/2.mp3", "apple", "banana");
  Tagged("3.mp3", "Zucchini", "Apricot");
  Untagged("x/b.mp3");
  Untagged("a.mp3");
  const struct {
    int Layout;
    std::vector<std::string> Order;  // file names, in list order
  } cases[] = {{0, {"3.mp3", "2.mp3", "1.mp3"}},
               {1, {"2.mp3", "1.mp3", "3.mp3"}},
               {2, {"1.mp3", "2.mp3", "3.mp3"}},
               {3, {"2.mp3", "1.mp3", "3.mp3"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Layout);
    Settings.OutputFormat = static_cast<int16_t>(c.Layout);
    Run();
    const std::string list = Read_File(Lists + "mp3.txt");
    const std::string titles[] = {"Mango", "apple", "Zucchini"};
    size_t at = 0;
    for (const std::string& name : c.Order) {
      // The file name's digit picks its title: "1.mp3" maps to index 0, "Mango". Searching from
      // the last hit makes each title have to appear after the one before it.
      const size_t found = list.find(titles[name[0] - '1'], at);
      ASSERT_NE(std::string::npos, found) << name;
      at = found;
    }
    // Untagged names are sorted in every layout.
    EXPECT_LT(list.find("a.mp3" + CRLF), list.find("b.mp3" + CRLF));
  }
}

// In this folder, v2.mp3 holds only an ID3v2 tag, so plain ID3v1 counting calls it untagged (1
// tagged, 2 untagged), while -2 finds 2. With -a, sound.FLAC joins the three MP3s to make 4 audio
// files, and notes.txt is never counted.
TEST_F(CreateID3ListTest, CountsNameAudioFilesAndTagsOfEveryKindWhereTheOptionsReadThem) {
  Tagged("v1.mp3", "Old", "Band");
  Write_File(Music + "v2.mp3", Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "New")) + std::string(1000, '\xFF'));
  Untagged("none.mp3");
  Write_File(Music + "sound.FLAC", std::string(1000, '\x01'));  // no tag a reader can make out
  Write_File(Music + "notes.txt", std::string(1000, 'x'));     // never an audio file
  const struct {
    const char* Name;
    Flag Id3v2, AllAudio, Subdirectories;
    std::vector<std::string> Counts;
  } cases[] = {
      {"ID3v1 alone", False, False, False,
       {"23:3files have MP3 extension.", "38:1files have ID3v1 TAG.", "53:2files have no ID3v1 TAG."}},
      {"-2", True, False, False,
       {"23:3files have MP3 extension.", "38:2 files have tags.", "53:1 files have no tags."}},
      {"-a", False, True, False,
       {"23:4 audio files were found.", "38:2 files have tags.", "53:2 files have no tags."}},
      {"-a -r", False, True, True,
       {"23:0 directories were found.", "8:4 audio files were found.", "23:2 files have tags.",
        "38:2 files have no tags.", "53:Now sorting..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Settings.ReadId3v2 = c.Id3v2;
    Settings.AllAudio = c.AllAudio;
    Settings.SearchSubdirectory = c.Subdirectories;
    // Cleared so that Shown_Lines sees only this run.
    Recorded.clear();
    Run();
    const std::vector<std::string> shown = Shown_Lines(Recorded);
    ASSERT_GE(shown.size(), c.Counts.size() + 1);
    // Element 0 of the shown lines is the search line, so the counts start at element 1. Each
    // shown line reads as its row, a colon, then the text.
    EXPECT_EQ(c.Counts, std::vector<std::string>(shown.begin() + 1, shown.begin() + 1 + c.Counts.size()));
  }
}

// Even with zero files, the subdirectory mode goes through sorting and Output. The list it writes
// holds only the header and the blank line.
TEST_F(CreateID3ListTest, SubdirectoryScanOfAnEmptyTreeStillWritesAList) {
  Settings.SearchSubdirectory = True;
  Make_Folders(Music + "empty");
  Run();
  const std::vector<std::string> shown = Shown_Lines(Recorded);
  EXPECT_EQ((std::vector<std::string>{"8:Searching Subdirectories...", "23:1 directories were found.",
                                      "8:0files have MP3 extension.", "23:0files have ID3v1 TAG.",
                                      "38:0files have no ID3v1 TAG.", "53:Now sorting...",
                                      "8:Outputing ID3 List........", "23:Complete.",
                                      "8:Created ID3List with Quaveron", "30:Thanx!!"}),
            shown);
  EXPECT_EQ(Header0 + CRLF, Read_File(Lists + "mp3.txt"));
}

/// How many descriptors the process holds open.
size_t Open_Descriptors() { return Folder_Entries("/proc/self/fd/").size(); }

// There are 300 folders, so the walk cannot finish in its first batch of probes. The link through
// the regular file "plain" cannot be read, which makes the job call Cannot_Read.
TEST_F(CreateID3ListTest, QuitDuringTheWalkEndsTheJobAtOnce) {
  Settings.SearchSubdirectory = True;
  // More folders than one batch of probes holds, and a file that cannot be
  // read in the first batch, probed while the walk goes on.
  for (int f = 0; f < 300; ++f) Tagged("f" + std::to_string(1000 + f) + "/a.mp3", "T", "A");
  Write_File(Music + "plain", "not a folder");
  ASSERT_EQ(0, symlink("../plain/x.mp3", (Music + "f1000/through-a-file.mp3").c_str()));
  // A copy of the recorder taken before Show is replaced, so the wrapper below still records what
  // is shown.
  const StatusSink recording = Sink;
  const struct {
    const char* When;
    bool QuitOnFirstLine;  ///< else on the first file told of
    int Told;
  } cases[] = {
      {"as the walk starts", true, 0},
      {"while the walk probes its first batch", false, 1},
  };
  // In the first case, Quit is set on the first shown line, before any file is reported. In the
  // second, it is set on the first Cannot_Read, and Told being 1 shows that no second report
  // follows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.When);
    Recorded.clear();
    int told = 0;
    Sink.Show = [&](StatusLine line, int32_t count) {
      recording.Show(line, count);
      if (c.QuitOnFirstLine) Quit = true;
    };
    Sink.Cannot_Read = [&](const std::string&, const std::string&) {
      ++told;
      if (!c.QuitOnFirstLine) Quit = true;
    };
    Quit = false;
    const size_t descriptors = Open_Descriptors();
    Run();
    // Nothing more is shown, no list is written, no folder is left open.
    EXPECT_EQ((std::vector<SinkEvent>{Clr(), Line(u"Searching Subdirectories...", 8), Cue()}), Recorded);
    EXPECT_EQ(c.Told, told);
    EXPECT_EQ(JobOutcome::Quit, Result.Outcome);
    EXPECT_FALSE(File_Exists(Lists + "mp3.txt"));
    // The same descriptor count before and after the run shows that every folder the walk opened
    // was closed.
    EXPECT_EQ(descriptors, Open_Descriptors());
  }
}

// Both search modes are tried on each bad folder. In the subdirectory mode the directory count is
// shown as -1 before the failure lines.
TEST_F(CreateID3ListTest, UnreadableMp3FolderIsAFailureAndTheOldListStays) {
  Write_File(Lists + "mp3.txt", "the old list");
  Write_File(Dir.Path + "a file", "x");
  const std::vector<SinkEvent> failed = {Wait(), Line(u"The MP3 folder could not be read.", 23), Cue(), Wait(),
                                         Clr(), Line(u"No list was written.", 8),
                                         Line(u"Thanx!!", 30), Cue()};
  const struct {
    const char* What;
    std::string Folder;
    const char* Reason;
  } folders[] = {
      {"missing", Dir.Path + "missing/", "No such file or directory"},
      {"a file", Dir.Path + "a file/", "Not a directory"},
      {"no folder at all", "", "No such file or directory"},  // never the file-system root
  };
  for (const auto& f : folders) {
    for (Flag subdirectories : {True, False}) {
      SCOPED_TRACE(testing::Message() << f.What << (subdirectories ? " -r" : ""));
      Settings.SearchSubdirectory = subdirectories;
      Settings.Mp3Folder = f.Folder;
      // The current directory is reset because Run leaves it at the music folder.
      ASSERT_TRUE(Set_CurrentDir(Lists));
      Run();
      const std::vector<SinkEvent> opening =
          subdirectories ? std::vector<SinkEvent>{Clr(), Line(u"Searching Subdirectories...", 8), Cue(),
                                                  Line(u"-1 directories were found.", 23), Cue()}
                         : std::vector<SinkEvent>{Clr(), Line(u"Searching MP3 extension file.", 8), Cue()};
      EXPECT_EQ(Join({opening, failed}), Recorded);
      EXPECT_EQ("the old list", Read_File(Lists + "mp3.txt"));
      EXPECT_EQ(JobOutcome::FolderUnreadable, Result.Outcome);
      // The reported path is the folder setting exactly, including the empty one.
      EXPECT_EQ(f.Folder, Result.Failure.Path);
      EXPECT_EQ(f.Reason, Result.Failure.Reason);
      Recorded.clear();
    }
  }
}

TEST_F(CreateID3ListTest, NamesOutsideTheBmpKeepEveryColumnInPlace) {
  Settings.SearchSubdirectory = True;
  const std::string note = "\xF0\x9F\x8E\xB5", ext_b = "\xF0\xA0\x80\x80";  // U+1F3B5, U+20000
  const std::string names[] = {note + " song.mp3", "x" + ext_b + "y.mp3",
                               "abcdefghijklmnopqrstuvwxyz" + note + note + "wxyz.mp3", "plain.mp3"};
  for (const std::string& name : names) Tagged(name, "T", "A");
  Settings.OutputFormat = 2;
  Run();
  const std::string list = Read_File(Lists + "mp3.txt");
  const std::string tail = " / T" + S(29) + " / " + S(30) + CRLF;
  EXPECT_EQ(Header2 + CRLF + "? song.mp3" + S(18) + tail + "abcdefghijklmnopqrstuvwxyz??" + tail +
                "plain.mp3" + S(19) + tail + "x?y.mp3" + S(21) + tail,
            list);
  Settings.OutputFormat = 4;
  Run();
  const std::string csv = Read_File(Lists + "mp3.csv");
  // The CSV cuts the same long name at 30 characters, keeping "wx".
  for (const char* value : {"\"? song.mp3\"", "\"x?y.mp3\"", "\"abcdefghijklmnopqrstuvwxyz??wx\""}) {
    EXPECT_NE(std::string::npos, csv.find(value)) << value;
  }
}

// The CSV written by layout 4 is left in place when layout 2 later writes the text list.
TEST_F(CreateID3ListTest, LayoutFourWritesTheCsvAndLeavesTheTextList) {
  Tagged("a.mp3", "T", "A");
  Write_File(Lists + "mp3.txt", "text list");
  Settings.OutputFormat = 4;
  Run();
  EXPECT_EQ("text list", Read_File(Lists + "mp3.txt"));
  EXPECT_NE(std::string::npos, Read_File(Lists + "mp3.csv").find("\"a.mp3\",\"T\",\"A\""));
  Settings.OutputFormat = 2;
  Run();
  EXPECT_NE(std::string::npos, Read_File(Lists + "mp3.csv").find("\"a.mp3\""));
}

// "  lead.mp3" is listed without its leading spaces and the 0xFF byte appears as "?", yet both
// titles are read, so the tags come from the real names. An empty artist fills its whole field
// with S(30).
TEST_F(CreateID3ListTest, NamesAreListedTrimmedButProbedUnderTheirRealNames) {
  Settings.OutputFormat = 2;
  Tagged("  lead.mp3", "Lead", "");
  Tagged("bad\xFF.mp3", "Bad", "");
  Run();
  // Search order goes by the real names: "  lead.mp3" comes first.
  EXPECT_EQ(Header2 + CRLF + "lead.mp3" + S(20) + " / Lead" + S(26) + " / " + S(30) + CRLF +
                "bad?.mp3" + S(20) + " / Bad" + S(27) + " / " + S(30) + CRLF,
            Read_File(Lists + "mp3.txt"));
}

// A folder at the list's path makes the write fail. The last three shown lines report it, and the
// folder stays the only entry, with nothing left beside it.
TEST_F(CreateID3ListTest, ListThatCannotBeWrittenIsReportedAndTheOldOneStays) {
  Tagged("a.mp3", "T", "A");
  Make_Folders(Lists + "mp3.txt");  // the list's path is taken by a folder
  Run();
  const std::vector<std::string> shown = Shown_Lines(Recorded);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ("23:The list could not be written.", shown[shown.size() - 3]);
  EXPECT_EQ("8:No list was written.", shown[shown.size() - 2]);
  EXPECT_EQ("30:Thanx!!", shown.back());
  EXPECT_EQ(JobOutcome::ListUnwritable, Result.Outcome);
  EXPECT_EQ(Lists + "mp3.txt", Result.Failure.Path);
  EXPECT_FALSE(Result.Failure.Reason.empty());
  EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));  // no temporary file left

  Settings.ListFolder = Dir.Path + "no such folder/";
  Run();
  // When the list folder is missing, the failure path is the folder joined with "mp3.txt".
  EXPECT_EQ(Settings.ListFolder + "mp3.txt", Result.Failure.Path);

  Settings.ListFolder = Lists;
  std::filesystem::remove(Lists + "mp3.txt");
  Run();
  EXPECT_EQ(JobOutcome::Listed, Result.Outcome);
  // A successful run leaves Failure.Path empty, even after failed runs.
  EXPECT_TRUE(Result.Failure.Path.empty());
}

// The file-size limit is set in a forked child so it cannot affect the test process. Exceeding
// RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. An exit status of 0
// therefore shows both that the job survived the signal and that it reported ListUnwritable. _exit
// keeps the child from running the parent's exit handlers.
TEST_F(CreateID3ListTest, FullDiskLeavesTheOldListWhole) {
  for (int i = 0; i < 50; ++i) Tagged("song" + std::to_string(i) + ".mp3", "Title", "Artist");
  Write_File(Lists + "mp3.txt", "the old list");
  const pid_t child = fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    const rlimit limit{1000, 1000};  // far less than the list needs
    setrlimit(RLIMIT_FSIZE, &limit);
    Run();
    _exit(Result.Outcome == JobOutcome::ListUnwritable ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << "the job was killed";
  EXPECT_EQ(0, WEXITSTATUS(status)) << "the failure was not reported";
  EXPECT_EQ("the old list", Read_File(Lists + "mp3.txt"));
  EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Lists));
}

// With umask 027, a new file made with mode 0666 gets 0666 & ~027 = 0640.
TEST_F(CreateID3ListTest, NewListGetsTheModeOfANewFile) {
  Tagged("a.mp3", "T", "A");
  const mode_t old_mask = umask(027);
  Run();
  umask(old_mask);
  struct stat st;
  ASSERT_EQ(0, stat((Lists + "mp3.txt").c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 0777);
}

// Each row's Line value equals its index, so a StatusLine can index the table directly. A
// non-negative count is preceded by a space, which -1 lacks, and Thanks ignores its count.
TEST(StatusLines, EachLineIsFoundAtItsOwnRowOfTheTable) {
  for (size_t i = 0; i < StatusLineCount; ++i) EXPECT_EQ(i, static_cast<size_t>(StatusLines[i].Line)) << i;
  EXPECT_EQ(u" 12files have MP3 extension.", Status_Text(StatusLine::Mp3EntriesFound, 12));
  EXPECT_EQ(u"-1 directories were found.", Status_Text(StatusLine::DirectoriesFound, -1));
  EXPECT_EQ(u"Thanx!!", Status_Text(StatusLine::Thanks, 5));
}

}  // namespace
