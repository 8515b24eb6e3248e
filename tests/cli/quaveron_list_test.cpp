// Runs the quaveron-list program as a user would and checks what it prints,
// the list it writes and its exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "tests/list/fixtures.h"

namespace {

struct Outcome {
  int Exit;
  std::string Out, Err;
};

/// Runs quaveron-list in folder with args and the environment given.
Outcome Run_List(const std::string& folder, const std::vector<std::string>& args,
             const std::vector<std::string>& env = {"LC_ALL=C"}) {
  ScopedTempDir capture;
  const std::string out = capture.Path + "out", err = capture.Path + "err";
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    std::vector<char*> argv{const_cast<char*>(QUAVERON_LIST)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execve(QUAVERON_LIST, argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read_File(out), Read_File(err)};
}

std::string Col(const std::string& text, size_t width = 30) { return text + S(width - text.size()); }

/// One tagged file of the test tree.
struct Song {
  std::string Path, Title, Artist, Album, Year, Comment, Shown;  // Shown: the comment as listed
};

const Song Songs[] = {
    {"Zed.mp3", "Yesterday", "Beatles", "Help!", "1965", "classic", "classic"},
    {"alpha.mp3", "Waterloo", "ABBA", "Waterloo", "1974", "", ""},
    {"sub/mid.mp3", "Blue", "Eiffel 65", "Europop", "1999",
     std::string("track") + std::string(23, '\0') + '\0' + '\x03', "track"},
};

std::string Name_Of(const Song& s) { return s.Path.substr(s.Path.find('/') + 1); }

std::string Text_Line(int layout, const Song& s) {
  const std::string comment = Col(s.Shown);
  switch (layout) {
    case 0: return Col(s.Artist) + " / " + Col(s.Title) + " / " + comment + CRLF;
    case 1: return Col(s.Title) + " / " + Col(s.Artist) + " / " + comment + CRLF;
    case 2: return Col(Name_Of(s), 28) + " / " + Col(s.Title) + " / " + comment + CRLF;
    case 3: return Col(s.Title) + " / " + Col(s.Artist) + " / " + Col(s.Album) + " / " + comment + CRLF;
  }
  return "\"" + Name_Of(s) + "\",\"" + s.Title + "\",\"" + s.Artist + "\",\"" + s.Album + "\",\"" +
         s.Year + "\",\"" + s.Shown + "\"" + CRLF;
}

std::string Header(int layout) { return (layout == 4 ? CsvHeader : TextHeaders[layout]) + CRLF; }


std::string Expected_List(int layout, const std::vector<int>& order, const std::vector<std::string>& untagged,
                          bool with_untagged) {
  const std::string empty_row = "\"\",\"\",\"\",\"\",\"\",\"\"" + CRLF;
  std::string list = Header(layout) + (layout == 4 ? empty_row : CRLF);
  for (int i : order) list += Text_Line(layout, Songs[i]);
  if (!with_untagged) return list;
  if (layout == 4) {
    list += empty_row + empty_row + "\"+==== NoID3 Files ====+\",\"\",\"\",\"\",\"\",\"\"" + CRLF + empty_row;
    for (const std::string& name : untagged) list += "\"" + name + "\"" + CRLF;
    return list;
  }
  list += CRLF + CRLF + "+==== NoID3 Files ====+" + CRLF + CRLF;
  if (layout == 1 || layout == 2) list += CRLF;
  for (const std::string& name : untagged) list += name + CRLF;
  return list + CRLF + "+=====================+" + CRLF;
}

class QuaveronListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Song& s : Songs) {
      Write_File(Dir.Path + "music/" + s.Path,
                 std::string(2000, '\xAA') + Tag_Bytes(s.Title, s.Artist, s.Album, s.Year, s.Comment));
    }
    Write_File(Dir.Path + "music/noise.mp3", std::string(500, '\x01'));
    Write_File(Dir.Path + "music/sub/raw.mp3", std::string(500, '\x01'));
    Make_Folders(Dir.Path + "lists");
  }
  ScopedTempDir Dir;
};

TEST_F(QuaveronListTest, WritesTheListOfEveryLayoutAndOption) {
  // Single folder: tagged files in search order (alpha, Zed); with -r sorted by the layout's key.
  const std::vector<int> by_key[5] = {{1, 0, 2}, {2, 1, 0}, {1, 2, 0}, {2, 1, 0}, {1, 2, 0}};
  for (int layout = 0; layout <= 4; ++layout) {
    for (int options = 0; options < 4; ++options) {
      const bool subdirs = options & 1, untagged = options & 2;
      SCOPED_TRACE(testing::Message() << "layout " << layout << (subdirs ? " -r" : "") << (untagged ? " -u" : ""));
      std::vector<std::string> args{"-l", std::to_string(layout), "-o", "lists", "music"};
      if (subdirs) args.push_back("-r");
      if (untagged) args.push_back("--untagged");
      const Outcome run = Run_List(Dir.Path, args);
      EXPECT_EQ(0, run.Exit) << run.Err;
      const std::string file = Dir.Path + "lists/" + (layout == 4 ? "mp3.csv" : "mp3.txt");
      const std::string expected =
          subdirs ? Expected_List(layout, by_key[layout], {"noise.mp3", "raw.mp3"}, untagged)
                  : Expected_List(layout, {1, 0}, {"noise.mp3"}, untagged);
      EXPECT_EQ(expected, Read_File(file));
    }
  }
}

TEST_F(QuaveronListTest, PrintsEachStatusLineAsThePanelShowsIt) {
  const Outcome single = Run_List(Dir.Path + "music", {});
  EXPECT_EQ(0, single.Exit);
  EXPECT_EQ(
      "Searching MP3 extension file.\n3files have MP3 extension.\n2files have ID3v1 TAG.\n"
      "1files have no ID3v1 TAG.\nOutputing ID3 List........\nComplete.\n"
      "Created ID3List with Quaveron\nThanx!!\n",
      single.Out);
  EXPECT_TRUE(File_Exists(Dir.Path + "music/mp3.txt"));

  const Outcome walk = Run_List(Dir.Path, {"-r", "--layout=1", "--list-folder=lists", "music/"});
  EXPECT_EQ(
      "Searching Subdirectories...\n1 directories were found.\n5files have MP3 extension.\n"
      "3files have ID3v1 TAG.\n2files have no ID3v1 TAG.\nNow sorting...\nOutputing ID3 List........\n"
      "Complete.\nCreated ID3List with Quaveron\nThanx!!\n",
      walk.Out);

  const Outcome quiet = Run_List(Dir.Path, {"-q", "-rul4", "-o", "lists", "music"});
  EXPECT_EQ(0, quiet.Exit);
  EXPECT_EQ("", quiet.Out);
  EXPECT_TRUE(File_Exists(Dir.Path + "lists/mp3.csv"));
}

TEST_F(QuaveronListTest, AFolderWithoutMp3FilesIsNoError) {
  const Outcome run = Run_List(Dir.Path + "lists", {});
  EXPECT_EQ(0, run.Exit);
  EXPECT_EQ("Searching MP3 extension file.\nComplete.\nCreated ID3List with Quaveron\nThanx!!\n", run.Out);
  EXPECT_FALSE(File_Exists(Dir.Path + "lists/mp3.txt"));
}

TEST_F(QuaveronListTest, RejectsBadArgumentsWithStatus2) {
  Write_File(Dir.Path + "file.txt", "x");
  const struct {
    std::vector<std::string> Args;
    const char* Says;
  } cases[] = {
      {{"-l", "5"}, "layout must be a number from 0 to 4"},
      {{"--layout=x"}, "layout must be a number from 0 to 4"},
      {{"-l"}, "needs a value"},
      {{"--list-folder"}, "needs a value"},
      {{"-x"}, "unknown option '-x'"},
      {{"--recursive"}, "unknown option '--recursive'"},
      {{"music", "lists"}, "only one MP3 folder"},
      {{"missing"}, "MP3 folder 'missing': No such file or directory"},
      {{"file.txt"}, "MP3 folder 'file.txt': not a folder"},
      {{"-o", "missing", "music"}, "list folder 'missing'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Says);
    const Outcome run = Run_List(Dir.Path, c.Args);
    EXPECT_EQ(2, run.Exit);
    EXPECT_EQ("", run.Out);
    EXPECT_NE(std::string::npos, run.Err.find(c.Says)) << run.Err;
    EXPECT_NE(std::string::npos, run.Err.find("Usage: quaveron-list")) << run.Err;
  }
  const Outcome help = Run_List(Dir.Path, {"--help"});
  EXPECT_EQ(0, help.Exit);
  EXPECT_EQ(0u, help.Out.find("Usage: quaveron-list"));
  const Outcome version = Run_List(Dir.Path, {"--version"});
  EXPECT_EQ(0, version.Exit);
  EXPECT_EQ("quaveron-list " QUAVERON_VERSION "\n", version.Out);
}

TEST_F(QuaveronListTest, ListThatCannotBeWrittenExitsWith1) {
  Make_Folders(Dir.Path + "lists/mp3.txt");
  const Outcome run = Run_List(Dir.Path, {"-o", "lists", "music"});
  EXPECT_EQ(1, run.Exit);
  EXPECT_EQ("quaveron-list: cannot write " + Dir.Path + "lists/mp3.txt: Is a directory\n", run.Err);
  // The failure line, then the closing screen, which says it again instead of
  // "Created ID3List with Quaveron".
  const std::string closing = "The list could not be written.\nThe list could not be written.\nThanx!!\n";
  ASSERT_GE(run.Out.size(), closing.size());
  EXPECT_EQ(closing, run.Out.substr(run.Out.size() - closing.size()));
}

TEST_F(QuaveronListTest, CodePageFollowsTheLocale) {
  Write_File(Dir.Path + "ru/\xD0\x9F\xD0\xBE\xD0\xBB\xD0\xB5.mp3", Tag_Bytes("", ""));  // "Поле"
  const std::map<std::string, std::string> names = {
      {"LC_ALL=ru_RU.UTF-8", "\xCF\xEE\xEB\xE5.mp3"},  // the name in code page 1251
      {"LANG=C", "????.mp3"},                           // 1252 has no Cyrillic
  };
  for (const auto& [env, name] : names) {
    SCOPED_TRACE(env);
    ASSERT_EQ(0, Run_List(Dir.Path, {"-l2", "-o", "lists", "ru"}, {env}).Exit);
    EXPECT_EQ(Header(2) + CRLF + Col(name, 28) + " / " + S(30) + " / " + S(30) + CRLF,
              Read_File(Dir.Path + "lists/mp3.txt"));
  }
}

}  // namespace
