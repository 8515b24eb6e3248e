// Runs the quaveron-list program as a user would and checks what it prints,
// the list it writes and its exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "tests/list/albums.h"
#include "tests/list/fixtures.h"
#include "tests/list/immutable_folder.h"
#include "tools/bench/id3v2_bytes.h"
#ifdef LATENCY_SHARE
#include "tools/bench/latency_mount.h"
#endif

namespace {

// Exit is the program's exit status, or -1 when it did not end by exit, for instance when a signal
// killed it; Out and Err hold everything it wrote to standard output and standard error.
struct Outcome {
  int Exit;
  std::string Out, Err;
};

/// Starts quaveron-list in folder with args and the environment given, its
/// standard output to the file out and its standard error to err; in_child
/// runs in the child just before the program starts.
pid_t Start_List(const std::string& folder, const std::vector<std::string>& args,
                 const std::vector<std::string>& env, const std::function<void()>& in_child,
                 const std::string& out, const std::string& err) {
  // The parent gets the child's pid at once and must reap it itself: Run_List waits with no time
  // limit, while the SIGINT test polls instead.
  const pid_t child = fork();
  if (child == 0) {
    // A folder that cannot be entered ends the child with 127, the same status as a failed exec,
    // before in_child runs.
    if (chdir(folder.c_str()) != 0) _exit(127);
    // in_child runs after the chdir, so a hook that removes that folder starts the program in a
    // folder that is gone. It also runs before the capture files are opened, so a file size limit
    // it sets applies to them as well.
    if (in_child) in_child();
    // Both capture files are created or emptied and take the place of standard output and standard
    // error, so a reused path holds only this run's text.
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    std::vector<char*> argv{const_cast<char*>(QUAVERON_LIST)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // execve passes only the strings of env, so the program sees no PATH, HOME or other variable
    // of the test's environment. The default LC_ALL=C keeps system messages in the C locale's
    // words, such as "No such file or directory".
    execve(QUAVERON_LIST, argv.data(), envp.data());
    // Reached only when execve fails; _exit skips the atexit handlers and stream flushes that the
    // forked child shares with the test process.
    _exit(127);
  }
  return child;
}

/// Runs quaveron-list in folder with args and the environment given;
/// in_child runs in the child just before the program starts.
Outcome Run_List(const std::string& folder, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {"LC_ALL=C"},
                 const std::function<void()>& in_child = {}) {
  // The capture files go in a folder of their own for each run, so Out and Err never mix with the
  // tree the program scans.
  ScopedTempDir capture;
  const std::string out = capture.Path + "out", err = capture.Path + "err";
  const pid_t child = Start_List(folder, args, env, in_child, out, err);
  int status = 0;
  // Blocks until the program ends, so a run that hangs hangs the test; runs that may hang use
  // Start_List with a polling wait instead.
  waitpid(child, &status, 0);
  // The files are read only after the child has ended, so everything it wrote is in them.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read_File(out), Read_File(err)};
}

// Pads with S(width - text.size()), counting bytes, not terminal cells: Col("ABBA") appends S(26)
// to fill a 30-wide column. Texts of several bytes per character are padded by hand in the tests
// below.
std::string Col(const std::string& text, size_t width = 30) { return text + S(width - text.size()); }

/// One tagged file of the test tree.
struct Song {
  // Comment holds the bytes written into the tag; Shown holds what the list is expected to show of
  // them.
  std::string Path, Title, Artist, Album, Year, Comment, Shown;  // Shown: the comment as listed
};

// The tests' order vectors index this array: 0 is Zed, 1 is alpha, 2 is sub/mid. The third comment
// fills 30 bytes ("track", 24 zero bytes and a final byte 3), yet only "track" is expected in the
// list.
const Song Songs[] = {
    {"Zed.mp3", "Yesterday", "Beatles", "Help!", "1965", "classic", "classic"},
    {"alpha.mp3", "Waterloo", "ABBA", "Waterloo", "1974", "", ""},
    {"sub/mid.mp3", "Blue", "Eiffel 65", "Europop", "1999",
     std::string("track") + std::string(23, '\0') + '\0' + '\x03', "track"},
};

// Drops everything up to the first slash: "sub/mid.mp3" gives "mid.mp3". For "Zed.mp3", find
// returns npos, which wraps to 0 when one is added, so the whole path is kept.
std::string Name_Of(const Song& s) { return s.Path.substr(s.Path.find('/') + 1); }

// Layouts 0 to 3 are rows of padded columns joined by " / " and ended by CRLF, with the comment
// column last. Any other layout, used here for 4, is a CSV row of six quoted fields. For
// alpha.mp3, layout 0 gives Col("ABBA") + " / " + Col("Waterloo") + " / " + Col("") + CRLF.
std::string Text_Line(int layout, const Song& s) {
  const std::string comment = Col(s.Shown);
  switch (layout) {
    case 0: return Col(s.Artist) + " / " + Col(s.Title) + " / " + comment + CRLF;
    case 1: return Col(s.Title) + " / " + Col(s.Artist) + " / " + comment + CRLF;
    // Only the file name column of layout 2 is 28 wide; every other text column is 30.
    case 2: return Col(Name_Of(s), 28) + " / " + Col(s.Title) + " / " + comment + CRLF;
    case 3: return Col(s.Title) + " / " + Col(s.Artist) + " / " + Col(s.Album) + " / " + comment + CRLF;
  }
  // In the CSV row the file name comes first, then title, artist, album, year and the shown
  // comment.
  return "\"" + Name_Of(s) + "\",\"" + s.Title + "\",\"" + s.Artist + "\",\"" + s.Album + "\",\"" +
         s.Year + "\",\"" + s.Shown + "\"" + CRLF;
}

// Meant for layouts 0 to 4; the header ends with CRLF like every line of these lists.
std::string Header(int layout) { return (layout == 4 ? CsvHeader : TextHeaders[layout]) + CRLF; }


// Builds the whole expected list: the header, one blank line (an empty CSV row for layout 4), the
// songs in the given order and, with with_untagged, a section naming the untagged files.
std::string Expected_List(int layout, const std::vector<int>& order, const std::vector<std::string>& untagged,
                          bool with_untagged) {
  // Six empty quoted fields, as wide as a CSV song row.
  const std::string empty_row = "\"\",\"\",\"\",\"\",\"\",\"\"" + CRLF;
  std::string list = Header(layout) + (layout == 4 ? empty_row : CRLF);
  for (int i : order) list += Text_Line(layout, Songs[i]);
  if (!with_untagged) return list;
  if (layout == 4) {
    // In CSV the section is two empty rows, the marker row and one more empty row. Each untagged
    // name then fills a row of one quoted field, not padded to six.
    list += empty_row + empty_row + "\"+==== NoID3 Files ====+\",\"\",\"\",\"\",\"\",\"\"" + CRLF + empty_row;
    for (const std::string& name : untagged) list += "\"" + name + "\"" + CRLF;
    return list;
  }
  // In text layouts the section opens with two blank lines, the marker and a blank line. After the
  // names it closes with a blank line and a rule line.
  list += CRLF + CRLF + "+==== NoID3 Files ====+" + CRLF + CRLF;
  // Layouts 1 and 2 put one more blank line before the names than layouts 0 and 3 do.
  if (layout == 1 || layout == 2) list += CRLF;
  for (const std::string& name : untagged) list += name + CRLF;
  return list + CRLF + "+=====================+" + CRLF;
}

// Each test gets music/ holding the three songs of Songs, each made of 2000 filler bytes followed
// by Tag_Bytes. It also holds two untagged files, noise.mp3 at the top and sub/raw.mp3, plus an
// empty lists/ folder.
class QuaveronListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Song& s : Songs) {
      Write_File(Dir.Path + "music/" + s.Path,
                 std::string(2000, '\xAA') + Tag_Bytes(s.Title, s.Artist, s.Album, s.Year, s.Comment));
    }
    // A file with no tag: it shows up only in the untagged section and in the "no ID3v1 TAG"
    // count.
    Write_File(Dir.Path + "music/noise.mp3", std::string(500, '\x01'));
    Write_File(Dir.Path + "music/sub/raw.mp3", std::string(500, '\x01'));
    Make_Folders(Dir.Path + "lists");
  }
  // Paths are built as Dir.Path + "music/...", so Path ends with a slash.
  ScopedTempDir Dir;
};

// Runs 20 times: five layouts, each with and without -r and with and without --untagged, comparing
// the written list byte for byte.
TEST_F(QuaveronListTest, WritesTheListOfEveryLayoutAndOption) {
  // Single folder: tagged files in search order (alpha, Zed); with -r sorted by the layout's key.
  const std::vector<int> by_key[5] = {{1, 0, 2}, {2, 1, 0}, {1, 2, 0}, {2, 1, 0}, {1, 2, 0}};
  // by_key gives the order under -r for each layout. Layout 0 sorts by artist (ABBA, Beatles,
  // Eiffel 65 = 1,0,2), layouts 1 and 3 by title (Blue, Waterloo, Yesterday = 2,1,0), and layouts
  // 2 and 4 by file name (alpha, mid, Zed = 1,2,0). That name order ignores letter case, since in
  // bytes "Zed" would come before "alpha".
  for (int layout = 0; layout <= 4; ++layout) {
    for (int options = 0; options < 4; ++options) {
      // Bit 0 of options adds -r and bit 1 adds --untagged; options 3 gives both.
      const bool subdirs = options & 1, untagged = options & 2;
      SCOPED_TRACE(testing::Message() << "layout " << layout << (subdirs ? " -r" : "") << (untagged ? " -u" : ""));
      std::vector<std::string> args{"-l", std::to_string(layout), "-o", "lists", "music"};
      if (subdirs) args.push_back("-r");
      if (untagged) args.push_back("--untagged");
      const Outcome run = Run_List(Dir.Path, args);
      EXPECT_EQ(0, run.Exit) << run.Err;
      // The list goes to mp3.csv for layout 4 and to mp3.txt for the text layouts, in the folder
      // that -o names.
      const std::string file = Dir.Path + "lists/" + (layout == 4 ? "mp3.csv" : "mp3.txt");
      // Without -r only music/ is searched, so the list holds alpha then Zed and the untagged
      // section holds only noise.mp3. With -r, sub/mid.mp3 and sub/raw.mp3 join them.
      const std::string expected =
          subdirs ? Expected_List(layout, by_key[layout], {"noise.mp3", "raw.mp3"}, untagged)
                  : Expected_List(layout, {1, 0}, {"noise.mp3"}, untagged);
      EXPECT_EQ(expected, Read_File(file));
    }
  }
}

TEST_F(QuaveronListTest, PrintsEachStatusLineAsThePanelShowsIt) {
  // With no arguments the program lists the folder it runs in and writes the list there, as the
  // File_Exists check shows.
  const Outcome single = Run_List(Dir.Path + "music", {});
  EXPECT_EQ(0, single.Exit);
  // The counts come from music/ alone: Zed, alpha and noise make 3 files, of which 2 are tagged.
  // Each number is printed with no space before "files".
  EXPECT_EQ(
      "Searching MP3 extension file.\n3files have MP3 extension.\n2files have ID3v1 TAG.\n"
      "1files have no ID3v1 TAG.\nOutputing ID3 List........\nComplete.\n"
      "Created ID3List with Quaveron\nThanx!!\n",
      single.Out);
  EXPECT_TRUE(File_Exists(Dir.Path + "music/mp3.txt"));

  // With -r, the five files of music/ and sub/ are found, 3 of them tagged, and "1 directories"
  // counts sub/ alone. The trailing slash on music/ is accepted.
  const Outcome walk = Run_List(Dir.Path, {"-r", "--layout=1", "--list-folder=lists", "music/"});
  EXPECT_EQ(
      "Searching Subdirectories...\n1 directories were found.\n5files have MP3 extension.\n"
      "3files have ID3v1 TAG.\n2files have no ID3v1 TAG.\nNow sorting...\nOutputing ID3 List........\n"
      "Complete.\nCreated ID3List with Quaveron\nThanx!!\n",
      walk.Out);

  // Short options combine, so -rul4 means -r, -u and -l 4. -q keeps standard output empty, but the
  // CSV is still written.
  const Outcome quiet = Run_List(Dir.Path, {"-q", "-rul4", "-o", "lists", "music"});
  EXPECT_EQ(0, quiet.Exit);
  EXPECT_EQ("", quiet.Out);
  EXPECT_TRUE(File_Exists(Dir.Path + "lists/mp3.csv"));
}

TEST_F(QuaveronListTest, AFolderWithoutMp3FilesIsNoError) {
  // lists/ holds no MP3 file, yet the run succeeds: it prints only the opening and closing lines
  // and writes no list.
  const Outcome run = Run_List(Dir.Path + "lists", {});
  EXPECT_EQ(0, run.Exit);
  EXPECT_EQ("Searching MP3 extension file.\nComplete.\nCreated ID3List with Quaveron\nThanx!!\n", run.Out);
  EXPECT_FALSE(File_Exists(Dir.Path + "lists/mp3.txt"));
}

// Every case must end with status 2 and print nothing on standard output; the complaint goes to
// standard error.
TEST_F(QuaveronListTest, RejectsBadArgumentsWithStatus2) {
  Write_File(Dir.Path + "file.txt", "x");
  const struct {
    std::vector<std::string> Args;
    std::string Says;
    bool Folder;  // a folder that cannot be taken: one line and where to find help, no usage
  } cases[] = {
      {{"-l", "6"}, "layout must be a number from 0 to 5", false},
      {{"--layout=x"}, "layout must be a number from 0 to 5", false},
      {{"-c", "1259"}, "code page must be auto or one of 874, 932, 936, 949, 950, 1250-1258, not '1259'", false},
      {{"--code-page=65001"}, "not '65001'", false},
      {{"-c", "automatic"}, "not 'automatic'", false},
      {{"--code-page=Auto"}, "not 'Auto'", false},
      {{"-cauto1252"}, "not 'auto1252'", false},
      {{"-c0"}, "not '0'", false},
      {{"--code-page"}, "needs a value", false},
      {{"-l"}, "needs a value", false},
      {{"--list-folder"}, "needs a value", false},
      {{"-x"}, "unknown option '-x'", false},
      {{"--recursive"}, "unknown option '--recursive'", false},
      {{"--fields", "title,lyrics"}, "unknown field 'lyrics'", false},
      {{"--fields=title,,artist"}, "unknown field ''", false},
      {{"--fields", "title,artist,title"}, "field 'title' is named twice", false},
      {{"--fields"}, "option --fields needs a value", false},
      {{"-l", "3", "--fields", "title"}, "--fields and --format apply to layout 5 only", false},
      {{"--format", "json"}, "format must be csv or jsonl, not 'json'", false},
      {{"--format=jsonl", "-l0"}, "--fields and --format apply to layout 5 only", false},
      {{"music", "lists"}, "only one MP3 folder", false},
      // An empty word is an unset shell variable, never the current folder.
      {{""}, "the MP3 folder is empty", false},
      {{"-o", "", "music"}, "option -o needs a value", false},
      {{"--list-folder", "", "music"}, "needs a value", false},
      {{"missing"}, "MP3 folder 'missing': No such file or directory", true},
      {{"file.txt"}, "MP3 folder 'file.txt': not a folder", true},
      {{"-o", "missing", "music"}, "list folder 'missing': No such file or directory", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Says);
    const Outcome run = Run_List(Dir.Path, c.Args);
    EXPECT_EQ(2, run.Exit);
    EXPECT_EQ("", run.Out);
    // Folder errors are checked whole: one line plus the hint to try --help. Every other error
    // need only contain Says and the usage text, so the words around Says are not pinned.
    if (c.Folder) {
      EXPECT_EQ("quaveron-list: " + c.Says + "\nTry 'quaveron-list --help'.\n", run.Err);
    } else {
      EXPECT_NE(std::string::npos, run.Err.find(c.Says)) << run.Err;
      EXPECT_NE(std::string::npos, run.Err.find("Usage: quaveron-list")) << run.Err;
    }
  }
  // --help and --version are not errors: they exit with status 0 and print their text on standard
  // output.
  const Outcome help = Run_List(Dir.Path, {"--help"});
  EXPECT_EQ(0, help.Exit);
  EXPECT_EQ(0u, help.Out.find("Usage: quaveron-list"));
  const Outcome version = Run_List(Dir.Path, {"--version"});
  EXPECT_EQ(0, version.Exit);
  // QUAVERON_VERSION is joined to the string literals at compile time, so the line must match the
  // version the test was built with.
  EXPECT_EQ("quaveron-list " QUAVERON_VERSION "\n", version.Out);
}

// A list that cannot be written must be reported with status 1 before anything is printed.
TEST_F(QuaveronListTest, ListThatCannotBeWrittenExitsWith1BeforeTheScan) {
  // Here a folder named mp3.txt stands where the list would go. In linked/, mp3.txt is a link
  // whose target, relative to linked/, does not exist.
  Make_Folders(Dir.Path + "taken/mp3.txt");
  Make_Folders(Dir.Path + "linked");
  ASSERT_EQ(0, symlink("nowhere.txt", (Dir.Path + "linked/mp3.txt").c_str()));
  struct Case {
    const char* Folder;
    std::string Says;
  };
  std::vector<Case> cases = {
      {"taken", "Is a directory"},
      {"linked", "a link to a file that does not exist"},
  };
  // Root running on a folder where another user left a link to a file of
  // root's: the link is named and not followed.
  Write_File(Dir.Path + "secret", "root's alone");
  // lchown needs root. It changes the owner of the link itself, not of secret, so the program
  // meets a link owned by a third user.
  if (geteuid() == 0) {
    Make_Folders(Dir.Path + "foreign");
    ASSERT_EQ(0, symlink("../secret", (Dir.Path + "foreign/mp3.txt").c_str()));
    ASSERT_EQ(0, lchown((Dir.Path + "foreign/mp3.txt").c_str(), 65534, 65534));
    cases.push_back({"foreign", "a link owned by uid 65534, who is neither this user nor the folder's owner; not followed"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Folder);
    // The run asks for -r, so a check made only after the walk would first print "Searching
    // Subdirectories..."; the empty standard output shows the list is tried before the walk.
    const Outcome run = Run_List(Dir.Path, {"-r", "-o", c.Folder, "music"});
    EXPECT_EQ(1, run.Exit);
    EXPECT_EQ("quaveron-list: cannot write " + Dir.Path + c.Folder + "/mp3.txt: " + c.Says + "\n", run.Err);
    EXPECT_EQ("", run.Out);  // told at once, before any folder is searched
  }
  EXPECT_FALSE(File_Exists(Dir.Path + "nowhere.txt"));
  // The root-only case must leave the file behind the link untouched.
  EXPECT_EQ("root's alone", Read_File(Dir.Path + "secret"));
}

TEST_F(QuaveronListTest, ListWrittenInPlaceThatFailsPartWaySaysItIsIncomplete) {
  // Fifty tagged files make a list longer than the 2000-byte limit, which the ASSERT_GT below
  // checks.
  for (int k = 0; k < 50; ++k) Write_File(Dir.Path + "many/" + std::to_string(k) + ".mp3", Tag_Bytes("Song", "Band"));
  const std::string list = Dir.Path + "lists/mp3.txt";
  // Runs in the child and sets a soft RLIMIT_FSIZE of 2000 bytes, leaving the hard limit
  // unlimited. A write past it raises SIGXFSZ; when that signal does not end the process, the
  // write fails with EFBIG, "File too large". The expected status 1 means the program was not
  // killed by it.
  const auto small_files = [] {
    const rlimit limit{2000, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
  };
  // A run without the limit gives the whole list; its first 2000 bytes are what an in-place write
  // is expected to leave.
  ASSERT_EQ(0, Run_List(Dir.Path, {"-q", "-o", "lists", "many"}).Exit);
  const std::string whole = Read_File(list);
  ASSERT_GT(whole.size(), 2000u);
  const struct {
    const char* What;
    bool InPlace;
    std::string Says;
    std::string Left;
    const char* Closing;  ///< the status line the run ends on
  } cases[] = {
      {"beside the old list", false, "File too large", "the old list", "No list was written.\n"},
      {"in place", true, "File too large; the list is now incomplete", whole.substr(0, 2000),
       "The list is now incomplete.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // The old list is put back before each case, so the case's Left can be compared afterwards.
    Write_File(list, "the old list");
    // Only the in-place case freezes lists/. The other case names a folder outside lists/, so the
    // program can still write its new list beside the old one.
    ImmutableFolder frozen(c.InPlace ? Dir.Path + "lists" : Dir.Path + "nothing");
    // In the in-place case, the skip comes after the first case has already been checked.
    if (c.InPlace && !frozen.Made) GTEST_SKIP() << "this file system has no immutable flag";
    const Outcome run = Run_List(Dir.Path, {"-o", "lists", "many"}, {"LC_ALL=C"}, small_files);
    EXPECT_EQ(1, run.Exit);
    EXPECT_EQ("quaveron-list: cannot write " + list + ": " + c.Says + "\n", run.Err);
    EXPECT_TRUE(run.Out.ends_with(std::string(c.Closing) + "Thanx!!\n")) << run.Out;
    // Beside the old list, mp3.txt still reads "the old list". In place, it keeps exactly the 2000
    // bytes written before the limit.
    EXPECT_EQ(c.Left, Read_File(list));
  }
}

// Names holding control characters, or bytes that are not valid UTF-8, are expected in $'...' form
// with escapes. Other names stay in single quotes with their bytes as they are.
TEST_F(QuaveronListTest, NamesWithControlCharactersAreQuotedOnStandardError) {
  // The folder name holds a line feed, and the folder named mp3.txt inside it makes the write fail
  // with "Is a directory".
  Make_Folders(Dir.Path + "list\nfolder/mp3.txt");  // the list cannot be written there
  // Option errors are followed by a blank line and the usage text.
  const std::string usage = "\n\nUsage: quaveron-list";
  // Expected escapes: ESC becomes \033, line feed \n, bell \a, tab \t, a quote \' and a backslash
  // is doubled. The C1 character U+009B and the stray byte 0xFF become octal byte escapes, while
  // ö, being valid UTF-8, stays as it is.
  const struct {
    const char* What;
    std::vector<std::string> Args;
    std::string Err;  // what standard error begins with
  } cases[] = {
      {"escape sequence", {"no\x1b[2Jsuch"}, "quaveron-list: MP3 folder $'no\\033[2Jsuch': No such file or directory\n"},
      {"line feed", {"-o", "list\nfolder", "music"},
       "quaveron-list: cannot write $'" + Dir.Path + "list\\nfolder/mp3.txt': Is a directory\n"},
      {"bell, quote and backslash", {"it's\a\\"}, "quaveron-list: MP3 folder $'it\\'s\\a\\\\': No such file or directory\n"},
      {"C1 control and a stray byte", {"a\xC2\x9B" "b\xFF"}, "quaveron-list: MP3 folder $'a\\302\\233b\\377': No such"},
      {"option", {"--x\x1b]0;title\a"}, "quaveron-list: unknown option $'--x\\033]0;title\\a'" + usage},
      {"layout", {"-l", "\t"}, "quaveron-list: layout must be a number from 0 to 5, not $'\\t'" + usage},
      // Names that need no escape keep their bytes.
      {"plain", {"it's Motörhead"}, "quaveron-list: MP3 folder 'it's Motörhead': No such file or directory\n"},
      {"plain option", {"--nope"}, "quaveron-list: unknown option '--nope'" + usage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const Outcome run = Run_List(Dir.Path, c.Args);
    EXPECT_NE(0, run.Exit);
    // Only the beginning of standard error is compared, so any text after it, such as the rest of
    // the usage, is not checked.
    EXPECT_EQ(c.Err, run.Err.substr(0, c.Err.size()));
  }
}

// remove_it runs in the child after the chdir into gone/, so the program starts in a folder that
// no longer exists. In every case it must stop with status 2 and never fall back to /: the MP3
// folder implied, the MP3 folder given as ".", or the list folder given as ".".
TEST_F(QuaveronListTest, CurrentFolderThatIsGoneIsNeverTakenForTheRoot) {
  Make_Folders(Dir.Path + "gone");
  const auto remove_it = [this] { rmdir((Dir.Path + "gone").c_str()); };
  const std::vector<std::string> cases[] = {{}, {"-r"}, {"-o", Dir.Path + "lists"}, {"."},
                                            {"-o", ".", Dir.Path + "music"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    // Each run removes gone/, so it is made again before the next.
    Make_Folders(Dir.Path + "gone");
    const Outcome run = Run_List(Dir.Path + "gone", args, {"LC_ALL=C"}, remove_it);
    EXPECT_EQ(2, run.Exit);
    EXPECT_EQ("", run.Out);
    EXPECT_NE(std::string::npos, run.Err.find("the current folder is gone")) << run.Err;
    EXPECT_NE(std::string::npos, run.Err.find("Try 'quaveron-list --help'.")) << run.Err;
  }
  // A fallback to the root folder would have left /mp3.txt there.
  EXPECT_FALSE(File_Exists("/mp3.txt"));
}

#ifdef LATENCY_SHARE
/// The test tree shown at a mount point by a file system of the tests' own
/// that refuses to list folders and open files named "denied...", even to
/// root. Skipped where there is no FUSE.
class UnreadableTest : public QuaveronListTest {
 protected:
  // Adds one file inside a folder the test file system refuses to list and one file it refuses to
  // open. It then shows all of Dir.Path at mount/; a failed mount skips the test.
  void SetUp() override {
    QuaveronListTest::SetUp();
    Write_File(Dir.Path + "music/denied-sub/lost.mp3", Tag_Bytes("Lost", "Nobody"));
    Write_File(Dir.Path + "music/sub/denied.mp3", Tag_Bytes("Hidden", "Nobody"));
    Mount = Dir.Path + "mount/";
    Make_Folders(Mount);
    std::string reason;
    if (!Mount_Latency(Dir.Path, Mount, {0, false, "denied"}, Share, reason))
      GTEST_SKIP() << "the test file system could not be mounted: " << reason;
  }
  // Each test unmounts its share, so the next SetUp can mount again.
  void TearDown() override { Unmount_Latency(Share); }
  std::string Mount;
  LatencyMount Share;
};

// The MP3 folder itself cannot be listed. The run must end with status 1 and one message, stop
// without "Complete." and keep the old list, in a single-folder run and a -r run alike.
TEST_F(UnreadableTest, MP3FolderThatCannotBeReadExitsWith1AndKeepsTheOldList) {
  Write_File(Dir.Path + "lists/mp3.txt", "the old list");
  const std::string folder = Mount + "music/denied-sub/";
  for (const char* mode : {"-l0", "-rl0"}) {
    SCOPED_TRACE(mode);
    const Outcome run = Run_List(Dir.Path, {mode, "-o", "lists", folder});
    EXPECT_EQ(1, run.Exit);
    EXPECT_EQ("quaveron-list: cannot read " + folder + ": Permission denied\n", run.Err);
    EXPECT_NE(std::string::npos, run.Out.find("The MP3 folder could not be read.\n")) << run.Out;
    EXPECT_EQ(std::string::npos, run.Out.find("Complete.")) << run.Out;
    EXPECT_EQ("the old list", Read_File(Dir.Path + "lists/mp3.txt"));
  }
}

// Refusals below a readable folder get one line each and make the finished run exit with 3. The
// list is the one the fixture gives, with none of the refused files.
TEST_F(UnreadableTest, FoldersAndFilesBelowThatCannotBeReadAreNamedAndExitWith3) {
  const Outcome run = Run_List(Dir.Path, {"-r", "-u", "-o", "lists", Mount + "music"});
  EXPECT_EQ(3, run.Exit);
  EXPECT_EQ("quaveron-list: cannot read " + Mount + "music/denied-sub/: Permission denied\n"
            "quaveron-list: cannot read " + Mount + "music/sub/denied.mp3: Permission denied\n",
            run.Err);
  // "2 directories" counts sub/ and denied-sub/, though denied-sub/ could not be read.
  EXPECT_NE(std::string::npos, run.Out.find("2 directories were found.")) << run.Out;
  EXPECT_NE(std::string::npos, run.Out.find("Complete.\n")) << run.Out;
  // Everything that could be read is listed, nothing else.
  EXPECT_EQ(Expected_List(0, {1, 0, 2}, {"noise.mp3", "raw.mp3"}, true), Read_File(Dir.Path + "lists/mp3.txt"));
}

TEST_F(UnreadableTest, EachUnreadableFolderOrFileIsNamedInWalkOrder) {
  // Folders and files that cannot be read, before, between and after more
  // folders than one batch of probes holds.
  Write_File(Dir.Path + "music/denied.mp3", Tag_Bytes("Refused", "Nobody"));
  // Three hundred folders, a100 to a399, each hold s.mp3.
  for (int f = 100; f < 400; ++f) Write_File(Dir.Path + "music/many/a" + std::to_string(f) + "/s.mp3", Tag_Bytes("S", "A"));
  Make_Folders(Dir.Path + "music/many/denied-late");
  Write_File(Dir.Path + "music/many/e/denied.mp3", Tag_Bytes("Refused", "Nobody"));
  const Outcome run = Run_List(Dir.Path, {"-r", "-o", "lists", Mount + "music"});
  EXPECT_EQ(3, run.Exit);
  std::string told;
  // The expected order names a folder's own refused files before its subfolders. So denied.mp3
  // comes before denied-sub/, although '-' sorts before '.' in bytes, and many/denied-late/ comes
  // before many/e/denied.mp3.
  for (const char* path : {"denied.mp3", "denied-sub/", "many/denied-late/", "many/e/denied.mp3", "sub/denied.mp3"})
    told += "quaveron-list: cannot read " + Mount + "music/" + path + ": Permission denied\n";
  EXPECT_EQ(told, run.Err);
  // 305 is the five readable files of the fixture plus the 300 s.mp3, so none of the refused files
  // is counted.
  EXPECT_NE(std::string::npos, run.Out.find("305files have MP3 extension.")) << run.Out;
}

// On this share, reads of intr and intr2 (whose name also begins with "intr") fail as interrupted,
// reads of empty give no bytes, and good.mp3 reads normally. Each of the four probe settings, the
// last an empty value, runs with and without -2.
TEST(ShareInTroubleTest, ReadsThatAreInterruptedOrGiveNothingAreNamedInEveryProbeMode) {
  // A share whose reads of some files fail as interrupted every time, or
  // give no bytes of a file that has them: each such file is named and the
  // run ends; it is never retried for ever nor dropped without a word.
  ScopedTempDir dir;
  Write_File(dir.Path + "music/good.mp3", std::string(400, 'a') + Tag_Bytes("Good", "Band"));
  Write_File(dir.Path + "music/intr.mp3", std::string(447, 'a') + Tag_Bytes("Intr", "Band"));
  Write_File(dir.Path + "music/empty.mp3", std::string(447, 'a') + Tag_Bytes("Empty", "Band"));
  // intr2.mp3 carries an ID3v2 tag at its head and no ID3v1 tag.
  Write_File(dir.Path + "music/intr2.mp3", Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Head")) + std::string(300, 'a'));
  const std::string mount = dir.Path + "mount/";
  Make_Folders(mount);
  Make_Folders(dir.Path + "lists");
  LatencyMount share;
  std::string reason;
  LatencyOptions options;
  options.InterruptedReads = "intr";
  options.EmptyReads = "empty";
  if (!Mount_Latency(dir.Path, mount, options, share, reason)) GTEST_SKIP() << "no test share: " << reason;
  for (const char* mode : {"QUAVERON_PROBE=serial", "QUAVERON_PROBE=pool", "QUAVERON_PROBE=ring", "QUAVERON_PROBE="}) {
    for (const char* id3v2 : {"-l0", "-2l0"}) {
      SCOPED_TRACE(std::string(mode) + " " + id3v2);
      // The environment holds only LC_ALL=C and the probe setting, so messages come in the C
      // locale's words.
      const Outcome run = Run_List(dir.Path, {"-q", id3v2, "-o", "lists", mount + "music"}, {"LC_ALL=C", mode});
      EXPECT_EQ(3, run.Exit) << run.Err;
      const std::string folder = mount + "music/";
      // A read that gives no bytes is reported as "Input/output error" and an interrupted one as
      // "Interrupted system call". intr2.mp3 must be named with and without -2.
      for (const char* told : {"empty.mp3: Input/output error", "intr.mp3: Interrupted system call",
                               "intr2.mp3: Interrupted system call"})
        EXPECT_NE(std::string::npos, run.Err.find("cannot read " + folder + told)) << run.Err;
      // The failures must not keep good.mp3 out of the list.
      EXPECT_NE(std::string::npos, Read_File(dir.Path + "lists/mp3.txt").find("Good")) << "the readable file is listed";
    }
  }
  Unmount_Latency(share);
}

// The name holds an escape sequence and a line feed followed by text shaped like a message; it
// must come out as one quoted $'...' line.
TEST_F(UnreadableTest, NameOfAFileThatCannotBeReadCannotSteerTheTerminal) {
  // A name that would clear the screen and forge a message of its own.
  Write_File(Dir.Path + "music/odd/denied\x1b[2J\nquaveron-list: all is well.mp3", Tag_Bytes("Odd", "Nobody"));
  const Outcome run = Run_List(Dir.Path, {"-o", "lists", Mount + "music/odd"});
  EXPECT_EQ(3, run.Exit);
  EXPECT_EQ("quaveron-list: cannot read $'" + Mount + "music/odd/denied\\033[2J\\nquaveron-list: all is well.mp3': "
            "Permission denied\n",
            run.Err);
}

// The first run shows that the refused sub/denied.mp3 gives status 3. The second runs with that
// file removed and straight on Dir.Path rather than the mount. It shows that a FIFO, a dangling
// link, a file too short for a tag and a link back up the tree give status 0 and no message.
TEST_F(UnreadableTest, WhatIsPassedOverByDesignIsNoFailure) {
  const Outcome run = Run_List(Dir.Path, {"-r", "-o", "lists", Mount + "music/sub"});
  EXPECT_EQ(3, run.Exit);  // the denied file
  ASSERT_EQ(0, mkfifo((Dir.Path + "music/sub/fifo.mp3").c_str(), 0644));
  ASSERT_EQ(0, symlink("nowhere", (Dir.Path + "music/sub/dangling.mp3").c_str()));
  Write_File(Dir.Path + "music/sub/short.mp3", "too short");
  ASSERT_EQ(0, symlink("..", (Dir.Path + "music/sub/up").c_str()));  // a folder walked already
  std::filesystem::remove(Dir.Path + "music/sub/denied.mp3");
  const Outcome clean = Run_List(Dir.Path, {"-r", "-o", "lists", Dir.Path + "music"});
  EXPECT_EQ(0, clean.Exit);
  EXPECT_EQ("", clean.Err);
}
#endif

// The file name is written in UTF-8. Under ru_RU.UTF-8 the list gives it in code page 1251; under
// LANG=C, where 1252 is used, each letter becomes '?'. Each environment string is the only
// variable set.
TEST_F(QuaveronListTest, CodePageFollowsTheLocale) {
  Write_File(Dir.Path + "ru/\xD0\x9F\xD0\xBE\xD0\xBB\xD0\xB5.mp3", Tag_Bytes("", ""));  // "Поле"
  const std::map<std::string, std::string> names = {
      {"LC_ALL=ru_RU.UTF-8", "\xCF\xEE\xEB\xE5.mp3"},  // the name in code page 1251
      {"LANG=C", "????.mp3"},                           // 1252 has no Cyrillic
  };
  for (const auto& [env, name] : names) {
    SCOPED_TRACE(env);
    ASSERT_EQ(0, Run_List(Dir.Path, {"-l2", "-o", "lists", "ru"}, {env}).Exit);
    // The tag is empty, so layout 2 shows the name in its 28-wide column followed by two blank
    // 30-wide columns.
    EXPECT_EQ(Header(2) + CRLF + Col(name, 28) + " / " + S(30) + " / " + S(30) + CRLF,
              Read_File(Dir.Path + "lists/mp3.txt"));
  }
}

TEST_F(QuaveronListTest, CodePageOptionReadsTagsAndWritesTheList) {
  // Titles in the bytes of each page; the locale's page (1252, or 932 for
  // ja_JP) must never be the one used.
  const struct {
    const char* Page;
    std::string Title;  ///< in the page's bytes
    std::string Utf8;   ///< the same title in UTF-8
  } pages[] = {
      {"1251", "\xCA\xE8\xED\xEE", "Кино"},
      {"932", "\x93\x8C\x8B\x9E", "東京"},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.Page);
    Write_File(Dir.Path + p.Page + "/a.mp3", std::string(200, '\0') + Tag_Bytes(p.Title, "Band"));
    for (const char* locale : {"LC_ALL=C", "LC_ALL=ja_JP.UTF-8"}) {
      SCOPED_TRACE(locale);
      // With -c, the named page decodes the tags and encodes the list, whatever the locale; -o -
      // writes the list to standard output.
      const Outcome text = Run_List(Dir.Path, {"-q", "-c", p.Page, "-o", "-", p.Page}, {locale});
      EXPECT_EQ(0, text.Exit) << text.Err;
      // The title takes four bytes of the page and four terminal cells alike.
      EXPECT_EQ(Header(0) + CRLF + Col("Band") + " / " + p.Title + S(26) + " / " + S(30) + CRLF, text.Out);
      const Outcome utf8 = Run_List(Dir.Path, {"-q", "--code-page=" + std::string(p.Page), "--utf8", "-o-", p.Page},
                                    {locale});
      // With --utf8, lines end in LF and padding counts cells: "Кино" is 8 bytes but 4 cells, and
      // "東京" is 6 bytes and 4 cells, so both get S(26).
      EXPECT_EQ(TextHeaders[0] + "\n\n" + Col("Band") + " / " + p.Utf8 + S(26) + " / " + S(30) + "\n", utf8.Out);
      const Outcome catalogue = Run_List(Dir.Path, {"-q", "-c" + std::string(p.Page), "-l5", "-o", "-", p.Page},
                                         {locale});
      // Layout 5 writes the title in UTF-8 even without --utf8; the row starts with the folder "."
      // and the file name.
      EXPECT_NE(std::string::npos, catalogue.Out.find("\r\n\".\",\"a.mp3\",\"" + p.Utf8 + "\",\"Band\","))
          << catalogue.Out;
    }
  }
}

TEST_F(QuaveronListTest, CodePageAutoReadsEachFolderInItsOwnPage) {
  for (const int cp : {1251, 932}) {
    // Each title of Album_Of(cp) becomes a track file in langs/<cp>/, with its title, artist and
    // album encoded in that page.
    const Album& album = Album_Of(cp);
    for (size_t track = 0; track < album.Titles.size(); ++track)
      Write_File(Dir.Path + "langs/" + std::to_string(cp) + "/" + std::to_string(track) + ".mp3",
                 std::string(200, '\0') + Tag_Bytes(Encoded(album.Titles[track], Windows(cp)),
                                                    Encoded(album.Artist, Windows(cp)), Encoded(album.Name, Windows(cp))));
  }
  // The locale gives only the page of folders that tell of none.
  for (const char* locale : {"LC_ALL=C", "LC_ALL=ja_JP.UTF-8", "LC_ALL=el_GR.UTF-8"}) {
    SCOPED_TRACE(locale);
    // Each padded cell adds up to 30. "Война" is 5 cells plus S(25), "Группа крови" is 12 plus
    // S(18), "時代" is two kanji in 4 cells plus S(26), "中島みゆき" is 10 cells plus S(20) and "大吟醸" is
    // 6 plus S(24).
    const Outcome list = Run_List(Dir.Path, {"-q", "-r", "-c", "auto", "-l3", "-o", "-", "langs"}, {locale});
    EXPECT_EQ(0, list.Exit) << list.Err;
    // UTF-8 with LF line ends, as with --utf8: Cyrillic is one cell a letter, kanji two.
    EXPECT_NE(std::string::npos, list.Out.find("\nВойна" + S(25) + " / Кино" + S(26) + " / Группа крови" + S(18) + " / "))
        << list.Out;
    EXPECT_NE(std::string::npos, list.Out.find("\n時代" + S(26) + " / 中島みゆき" + S(20) + " / 大吟醸" + S(24) + " / "));
    // No carriage return may appear anywhere, header included.
    EXPECT_EQ(std::string::npos, list.Out.find('\r'));
    // The catalogue of the folder, title and codepage fields keeps CRLF line ends. It names the
    // page each folder was read in, which here matches the folder's name.
    const Outcome catalogue =
        Run_List(Dir.Path, {"-q", "-r", "--code-page=auto", "--fields", "folder,title,codepage", "-o-", "langs"}, {locale});
    EXPECT_NE(std::string::npos, catalogue.Out.find("\"Code Page\"\r\n")) << catalogue.Out;
    EXPECT_NE(std::string::npos, catalogue.Out.find("\r\n\"1251\",\"Война\",\"1251\"\r\n")) << catalogue.Out;
    EXPECT_NE(std::string::npos, catalogue.Out.find("\r\n\"932\",\"時代\",\"932\"\r\n"));
  }
}

// With --bom, the first line gains only the three bytes EF BB BF in front. Cells beginning with
// '=' or '@' gain a leading apostrophe, while the plain catalogue keeps them as written.
TEST_F(QuaveronListTest, BomWritesTheCatalogueForSpreadsheets) {
  Write_File(Dir.Path + "sheet/a.mp3", std::string(200, '\0') + Tag_Bytes("=1+1", "@band"));
  const Outcome plain = Run_List(Dir.Path, {"-q", "-l5", "-o", "-", "sheet"});
  const Outcome bom = Run_List(Dir.Path, {"-q", "-l5", "--bom", "-o", "-", "sheet"});
  ASSERT_EQ(0, bom.Exit) << bom.Err;
  EXPECT_EQ("\xEF\xBB\xBF" + plain.Out.substr(0, plain.Out.find("\r\n") + 2), bom.Out.substr(0, bom.Out.find("\r\n") + 2));
  EXPECT_NE(std::string::npos, plain.Out.find("\"a.mp3\",\"=1+1\",\"@band\""));
  EXPECT_NE(std::string::npos, bom.Out.find("\"a.mp3\",\"'=1+1\",\"'@band\"")) << bom.Out;
}

TEST_F(QuaveronListTest, JapaneseLocaleListsTheSameInEveryProbeMode) {
  // Many folders of files whose ID3v2 and ID3v1 texts every probing thread
  // converts in code page 932, the page of the locale.
  for (int k = 0; k < 600; ++k) {
    // Forty files a folder: k / 40 gives folders 0 to 14. Odd k also gets an ID3v2 tag at its head
    // with a UTF-16 title. Every file ends with an ID3v1 tag whose title is page-932 bytes
    // followed by the number, so each title is unique.
    const std::string n = std::to_string(k);
    const std::string v2 = Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "東京の夜 " + n, Utf16Bom) +
                                            Id3v2_TextFrame(3, "TPE1", "Motörhead"));
    Write_File(Dir.Path + "jp/" + std::to_string(k / 40) + "/" + n + ".mp3",
               (k % 2 ? v2 : "") + std::string(200, 'a') + Tag_Bytes("\x93\x8C\x8B\x9E" + n, "\x82\xA0"));
  }
  for (const char* layout : {"-l0", "-l5"}) {
    SCOPED_TRACE(layout);
    const std::vector<std::string> args = {"-q", "-r", "-2", layout, "-o", "-", "jp"};
    // The serial run is the reference; more than 24000 bytes (600 × 40) makes sure there is a real
    // list to compare.
    const Outcome serial = Run_List(Dir.Path, args, {"LC_ALL=ja_JP.UTF-8", "QUAVERON_PROBE=serial"});
    ASSERT_EQ(0, serial.Exit) << serial.Err;
    ASSERT_GT(serial.Out.size(), 600u * 40);
    for (const char* mode : {"QUAVERON_PROBE=", "QUAVERON_PROBE=pool", "QUAVERON_PROBE=ring"}) {
      SCOPED_TRACE(mode);
      // Each mode runs three rounds, since a difference between threads need not show on every
      // run.
      for (int round = 0; round < 3; ++round) {
        const Outcome run = Run_List(Dir.Path, args, {"LC_ALL=ja_JP.UTF-8", mode});
        EXPECT_EQ(0, run.Exit) << run.Err;
        EXPECT_EQ(serial.Out, run.Out);
      }
    }
  }
}

TEST_F(QuaveronListTest, ListToStandardOutputIsTheFileItWouldWrite) {
  for (int layout = 0; layout <= 5; ++layout) {
    for (const bool utf8 : {false, true}) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << (utf8 ? " --utf8" : ""));
      const std::string l = "-l" + std::to_string(layout);
      const std::string encoding = utf8 ? "--utf8" : "-2";  // -2 stands in, said twice
      // The list written to a file comes first; it is then compared with what -o - prints from an
      // empty folder reading ../music.
      const Outcome to_file = Run_List(Dir.Path, {"-r", "-u", "-2", encoding, l, "-o", "lists", "music"});
      ASSERT_EQ(0, to_file.Exit) << to_file.Err;
      // Layout 5 writes mp3-catalogue.csv, layout 4 mp3.csv and the text layouts mp3.txt.
      const std::string name = layout == 5 ? "mp3-catalogue.csv" : layout == 4 ? "mp3.csv" : "mp3.txt";
      const std::string list = Read_File(Dir.Path + "lists/" + name);
      ASSERT_FALSE(list.empty());
      Make_Folders(Dir.Path + "here");
      const Outcome to_output = Run_List(Dir.Path + "here", {"-r", "-u", "-2", encoding, l, "-o", "-", "../music"});
      EXPECT_EQ(0, to_output.Exit) << to_output.Err;
      EXPECT_EQ(list, to_output.Out);
      // The status lines step aside to standard error; no file is written anywhere.
      EXPECT_EQ(to_file.Out, to_output.Err);
      EXPECT_TRUE(Folder_Entries(Dir.Path + "here").empty());
      // --list-folder=- with -q gives the same list and nothing on standard error.
      const Outcome quiet = Run_List(Dir.Path, {"-q", "-r", "-u", "-2", encoding, l, "--list-folder=-", "music"});
      EXPECT_EQ(list, quiet.Out);
      EXPECT_EQ("", quiet.Err);
    }
  }
}

TEST_F(QuaveronListTest, ClosedStandardOutputIsFoundBeforeTheScan) {
  const std::string err = Dir.Path + "err";
  // The shell runs the program with standard output closed (>&-) and standard error sent to err.
  // Unlike Run_List, this passes the test's own environment on.
  const std::string command = "cd '" + Dir.Path + "' && '" QUAVERON_LIST "' -o - music >&- 2>'" + err + "'";
  const int status = std::system(command.c_str());
  // system returns a wait status, which WEXITSTATUS reads here.
  EXPECT_EQ(1, WEXITSTATUS(status));
  EXPECT_EQ("quaveron-list: cannot write standard output: Bad file descriptor\n", Read_File(err));
}

TEST_F(QuaveronListTest, HelpNamesEveryOption) {
  const Outcome help = Run_List(Dir.Path, {"--help"});
  for (const char* option : {"--id3v2", "--code-page N", "--code-page auto", "codepage", "--utf8", "5 the full catalogue", "- writes it to standard output",
                             "--all-audio", "--fields LIST", "--format csv|jsonl", "bitrate_mode", "mtime"})
    EXPECT_NE(std::string::npos, help.Out.find(option)) << option;
}

#ifdef LATENCY_SHARE
/// Whether a thread of process pid sleeps in the kernel where no signal but
/// a fatal one reaches it (state D), as a read waiting on a share does.
bool Sleeps_InKernel(pid_t pid) {
  // Each thread has its own stat file under task/; the process counts as asleep when any of its
  // threads is in state D. A process already gone has no entries, which gives false.
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
  for (const std::string& task : Folder_Entries(tasks)) {
    const std::string stat = Read_File(tasks + task + "/stat");
    // The state letter follows the ')' that closes the name. rfind finds the last one, so a name
    // holding spaces or ')' does not shift the state.
    const size_t name_end = stat.rfind(')');  // the name may hold spaces
    if (name_end != std::string::npos && stat.compare(name_end + 1, 3, " D ") == 0) return true;
  }
  return false;
}

/// Waits up to ms milliseconds for child to end, every thread of it; true,
/// with its status, when it has.
bool Ends_Within(pid_t child, int ms, int& status) {
  // Polls every 10 ms, so 5000 ms allows up to 501 checks, somewhat over 5 s once the time of each
  // waitpid is added.
  for (int waited = 0; waited <= ms; waited += 10) {
    // Once reaped, the child cannot be waited for again; on true, status holds its wait status.
    if (waitpid(child, &status, WNOHANG) == child) return true;
    usleep(10000);
  }
  return false;
}

// In each probe mode, SIGINT at its default action must end the program while a read hangs in the
// kernel, leaving lists/ with only the old mp3.txt.
TEST_F(QuaveronListTest, EndsOnSigintWhileAReadHangsAndLeavesTheOldList) {
  const struct {
    const char* Mode;
    const char* Probe;  ///< QUAVERON_PROBE; null: io_uring where the kernel allows it
  } modes[] = {{"io_uring", nullptr}, {"thread pool", "pool"}, {"serial", "serial"}};
  // A folder for each run: a read left hanging by one run holds its file for good.
  for (const auto& m : modes) Write_File(Dir.Path + "held/" + m.Mode + "/song.mp3", std::string(500, '\x01'));
  Make_Folders(Dir.Path + "share");
  LatencyMount share;
  std::string reason;
  // Each run lists its own folder of held/ through share/; a failed mount skips the test.
  if (!Mount_Latency(Dir.Path + "held", Dir.Path + "share", {0, true}, share, reason))
    GTEST_SKIP() << "no file system whose reads hang: " << reason;
  // The old list must survive every run.
  Write_File(Dir.Path + "lists/mp3.txt", "the old list");
  ScopedTempDir capture;
  for (const auto& m : modes) {
    SCOPED_TRACE(m.Mode);
    std::vector<std::string> env{"LC_ALL=C"};
    if (m.Probe) env.push_back(std::string("QUAVERON_PROBE=") + m.Probe);
    // SIGINT at its default, as a terminal starts the program, even where
    // this test was started with it ignored.
    const auto as_from_a_terminal = [] {
      signal(SIGINT, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
    };
    const pid_t child = Start_List(Dir.Path, {"-r", "-o", "lists", Dir.Path + "share/" + m.Mode}, env,
                                   as_from_a_terminal, capture.Path + "out", capture.Path + "err");
    // Held: asleep in the kernel for longer than any answered request takes.
    bool held = false;
    for (int polls = 0; polls < 100 && !held; ++polls) {
      usleep(100000);
      // Through the comma operator, the 200 ms sleep and the second look happen only after a first
      // sighting of state D. Two sightings that far apart count as held.
      held = Sleeps_InKernel(child) && (usleep(200000), Sleeps_InKernel(child));
    }
    EXPECT_TRUE(held) << "no read of the share was seen waiting";
    kill(child, SIGINT);
    int status = 0;
    const bool ended = Ends_Within(child, 5000, status);
    EXPECT_TRUE(ended) << "still running 5 s after SIGINT";
    // Release_HeldReads lets the stuck read return, so the blocking waitpid can reap the child.
    if (!ended) {
      Release_HeldReads(share);
      waitpid(child, &status, 0);
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
    // No temporary or partial file may be left beside mp3.txt.
    EXPECT_EQ(std::vector<std::string>{"mp3.txt"}, Folder_Entries(Dir.Path + "lists"));
    EXPECT_EQ("the old list", Read_File(Dir.Path + "lists/mp3.txt"));
  }
  Unmount_Latency(share);
}
#endif

}  // namespace
