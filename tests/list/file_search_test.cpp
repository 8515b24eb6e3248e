#include "platform/file_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "tests/list/fixtures.h"

namespace {

/// Find_Files on the folder at path; false as well when it cannot be opened.
bool Find_Files(const std::string& path, const std::string& pattern, std::vector<FindEntry>& entries) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool listed = Find_Files(fd, pattern, entries);
  close(fd);
  return listed;
}

std::vector<std::string> Names(const std::vector<FindEntry>& entries) {
  std::vector<std::string> names;
  for (const FindEntry& e : entries) names.push_back(e.Name);
  return names;
}

TEST(FindFiles, MatchesMp3NamesInAnyCase) {
  ScopedTempDir dir;
  for (const char* name : {"a.mp3", "B.MP3", "c.Mp3", ".mp3", "d.mp3.bak", "mp3", "e.mp", "f.mp4"})
    Write_File(dir.Path + name, "x");
  std::vector<FindEntry> entries;
  ASSERT_TRUE(Find_Files(dir.Path, "*.mp3", entries));
  EXPECT_EQ((std::vector<std::string>{".mp3", "a.mp3", "B.MP3", "c.Mp3"}), Names(entries));
}

TEST(FindFiles, ListsInTheOrderOfUpperCasedNames) {
  ScopedTempDir dir;
  // Upper-cased, "_" (0x5F) comes after the letters, and names equal but for
  // case keep a fixed order by their exact names.
  const std::vector<std::string> expected = {
      "1.mp3",  "A.mp3", "a.mp3", "b.mp3", "Z.mp3", "_x.mp3",
      "\xC3\x89.mp3" /* É */, "\xC3\xA9.mp3" /* é */, "\xC3\x9F.mp3" /* ß stays ß */};
  for (auto it = expected.rbegin(); it != expected.rend(); ++it) Write_File(dir.Path + *it, "x");
  std::vector<FindEntry> entries;
  ASSERT_TRUE(Find_Files(dir.Path, "*.mp3", entries));
  EXPECT_EQ(expected, Names(entries));
}

TEST(FindFiles, GivesTheAttributeWordAndWhetherTheFolderListsARegularFile) {
  ScopedTempDir dir;
  Write_File(dir.Path + "file", "x");
  ASSERT_EQ(0, mkfifo((dir.Path + "fifo").c_str(), 0644));
  Write_File(dir.Path + ".hidden", "x");
  Make_Folders(dir.Path + "folder");
  Make_Folders(dir.Path + ".dotfolder");
  ASSERT_EQ(0, symlink("folder", (dir.Path + "folderlink").c_str()));
  ASSERT_EQ(0, symlink("file", (dir.Path + "filelink").c_str()));
  ASSERT_EQ(0, symlink("nowhere", (dir.Path + "dangling").c_str()));
  std::vector<FindEntry> entries;
  ASSERT_TRUE(Find_Files(dir.Path, "*.*", entries));
  std::map<std::string, uint32_t> attributes;
  std::map<std::string, bool> regular;
  for (const FindEntry& e : entries) {
    attributes[e.Name] = e.Attributes;
    regular[e.Name] = e.Regular;
  }
  EXPECT_EQ(0x20u, attributes["file"]);
  EXPECT_EQ(0x22u, attributes[".hidden"]);
  EXPECT_EQ(0x10u, attributes["folder"]);
  EXPECT_EQ(0x12u, attributes[".dotfolder"]);
  EXPECT_EQ(0x410u, attributes["folderlink"]);
  EXPECT_EQ(0x420u, attributes["filelink"]);
  EXPECT_EQ(0x420u, attributes["dangling"]);
  EXPECT_EQ(0x20u, attributes["fifo"]);
  // Only what the folder itself lists as a regular file may be opened before
  // it is measured: never a link, even to a file, nor a FIFO.
  const std::map<std::string, bool> expected_regular = {
      {"file", true},        {".hidden", true},     {"folder", false}, {".dotfolder", false},
      {"folderlink", false}, {"filelink", false}, {"dangling", false}, {"fifo", false},
      {".", false},          {"..", false}};
  EXPECT_EQ(expected_regular, regular);
}

TEST(FindFiles, NothingMatchingIsNoFailureButAFolderThatCannotBeListedIs) {
  ScopedTempDir dir;
  Write_File(dir.Path + "a.txt", "x");
  std::vector<FindEntry> entries{{0x20, "stale"}};
  EXPECT_TRUE(Find_Files(dir.Path, "*.mp3", entries));
  EXPECT_TRUE(entries.empty());
  const int fd = open((dir.Path + "a.txt").c_str(), O_RDONLY);  // a file where a folder is expected
  ASSERT_GE(fd, 0);
  entries = {{0x20, "stale"}};
  EXPECT_FALSE(Find_Files(fd, "*.*", entries));
  EXPECT_EQ(ENOTDIR, errno);
  EXPECT_TRUE(entries.empty());
  close(fd);
}

}  // namespace
