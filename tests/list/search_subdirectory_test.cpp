#include "list/search_subdirectory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>

#include "platform/current_dir.h"
#include "tests/list/fixtures.h"

namespace {

class SubDirSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = Dir.Path + "root/";
    Make_Folders(Root);
  }
  void TearDown() override { Set_CurrentDir("/"); }

  /// Walks root and gives the whole path of each folder found in list.
  int32_t Search(const std::string& root, std::vector<std::string>& list, const FolderTaker& take = nullptr,
                 const DescriptorRelease& release = nullptr) {
    const int32_t found = SubDir_Search(root, Tree, Reason, take, release);
    list.clear();
    for (size_t i = 0; i < Tree.size(); ++i) list.push_back(Folder_Path(Tree, i));
    return found;
  }

  /// The folder list with the root, as given, cut off entries 1 on.
  std::vector<std::string> Relative(const std::vector<std::string>& list) {
    std::vector<std::string> out{list[0]};
    for (size_t i = 1; i < list.size(); ++i) {
      EXPECT_EQ(0u, list[i].rfind(list[0], 0)) << list[i];
      out.push_back(list[i].substr(list[0].size()));
    }
    return out;
  }

  ScopedTempDir Dir;
  std::string Root;
  std::string Reason;
  FolderTree Tree;
};

TEST_F(SubDirSearchTest, ListsFoldersDepthFirstInListingOrder) {
  for (const char* f : {"B", "A/A2", "A/A1", ".hidden/inner", "a file dir/x"}) Make_Folders(Root + f);
  Write_File(Root + "A/song.mp3", "x");
  Write_File(Root + "c.mp3", "x");
  std::vector<std::string> list;
  EXPECT_EQ(8, Search(Root, list));
  EXPECT_EQ((std::vector<std::string>{Root, ".hidden/", ".hidden/inner/", "A/", "A/A1/", "A/A2/",
                                      "a file dir/", "a file dir/x/", "B/"}),
            Relative(list));
}

TEST_F(SubDirSearchTest, RootWithoutFoldersGivesZero) {
  Write_File(Root + "only.mp3", "x");
  std::vector<std::string> list{"stale"};
  EXPECT_EQ(0, Search(Root, list));
  EXPECT_EQ(std::vector<std::string>{Root}, list);
  EXPECT_EQ(Root, Current_Dir() + "/");
}

TEST_F(SubDirSearchTest, UnreadableRootGivesMinusOneAndChangesNothing) {
  ASSERT_TRUE(Set_CurrentDir(Dir.Path));
  std::vector<std::string> list{"stale", "more"};
  EXPECT_EQ(-1, Search(Root + "missing/", list));
  EXPECT_EQ(std::vector<std::string>{""}, list);
  EXPECT_EQ(Dir.Path, Current_Dir() + "/");
  EXPECT_EQ("No such file or directory", Reason);
}

TEST_F(SubDirSearchTest, EntriesBelowUseTheRootAsGiven) {
  Make_Folders(Root + "A");
  ASSERT_EQ(0, symlink(Root.c_str(), (Dir.Path + "alias").c_str()));
  // Through a link, and through a path the system would report otherwise
  // (this process's root as seen from /proc).
  for (const std::string& given : {Dir.Path + "alias/", "/proc/self/root" + Root}) {
    SCOPED_TRACE(given);
    std::vector<std::string> list;
    EXPECT_EQ(1, Search(given, list));
    EXPECT_EQ((std::vector<std::string>{given, given + "A/"}), list);
  }
}

TEST_F(SubDirSearchTest, RootThatIsNoFolderGivesMinusOneWithTheReason) {
  Write_File(Root + "file", "x");
  const struct {
    std::string Root;
    const char* Reason;
  } cases[] = {
      {Root + "missing/", "No such file or directory"},
      {Root + "file/", "Not a directory"},
      {"", "No such file or directory"},  // no folder at all, never the file-system root
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Root);
    std::vector<std::string> list{"stale"};
    EXPECT_EQ(-1, Search(c.Root, list));
    EXPECT_EQ(std::vector<std::string>{""}, list);
    EXPECT_EQ(c.Reason, Reason);
  }
}

TEST_F(SubDirSearchTest, WalksTreesDeeperThanTheSystemsPathLimit) {
  // 300 levels of a 20-character name: a path of over 6,000 bytes.
  const std::string name(20, 'n');
  ASSERT_TRUE(Set_CurrentDir(Root));
  for (int depth = 0; depth < 300; ++depth) {
    ASSERT_EQ(0, mkdir(name.c_str(), 0755));
    ASSERT_EQ(0, chdir(name.c_str()));
  }
  ASSERT_EQ(0, mkdir("bottom", 0755));
  std::vector<std::string> list;
  int unreadable = 0;
  const FolderTaker count_unreadable = [&](size_t, int fd, int, std::vector<FindEntry>&) {
    unreadable += fd < 0;
    return true;
  };
  EXPECT_EQ(301, Search(Root, list, count_unreadable));
  ASSERT_EQ(302u, list.size());
  EXPECT_GT(list.back().size(), size_t{PATH_MAX});
  EXPECT_EQ("bottom/", list.back().substr(list.back().size() - 7));
  // 301 levels below the root, every one of them read.
  EXPECT_EQ(301, std::count(list.back().begin() + static_cast<long>(Root.size()), list.back().end(), '/'));
  EXPECT_EQ(0, unreadable);
}

TEST_F(SubDirSearchTest, FollowsFolderLinksButWalksEachFolderOnce) {
  Make_Folders(Root + "A/B");
  Make_Folders(Dir.Path + "outside/O");
  ASSERT_EQ(0, symlink("../..", (Root + "A/B/up").c_str()));            // back to the root: a loop
  ASSERT_EQ(0, symlink("B", (Root + "A/again").c_str()));           // a folder already listed
  ASSERT_EQ(0, symlink("../outside", (Root + "linked").c_str()));       // a folder met only here
  ASSERT_EQ(0, symlink("nowhere", (Root + "dangling").c_str()));
  std::vector<std::string> list;
  // "again" lists before "B" and is the same folder, so B is walked once, as "again".
  EXPECT_EQ(4, Search(Root, list));
  EXPECT_EQ((std::vector<std::string>{Root, "A/", "A/again/", "linked/", "linked/O/"}), Relative(list));
}

TEST_F(SubDirSearchTest, FolderNamesWithOuterSpacesAreWalkedUnderTheirRealNames) {
  Make_Folders(Root + " padded /inner");
  std::vector<std::string> list;
  EXPECT_EQ(2, Search(Root, list));
  EXPECT_EQ((std::vector<std::string>{Root, " padded /", " padded /inner/"}), Relative(list));
}

TEST_F(SubDirSearchTest, DeepTreeHoldsNoListingOpenWhileDescending) {
  std::string path = Root;
  for (int depth = 0; depth < 100; ++depth) path += "d/";
  Make_Folders(path);
  // With room for only a few open files, a walk that kept one listing open
  // per level would stop long before the bottom.
  const pid_t child = fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    const rlimit limit{16, 16};
    setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<std::string> list;
    _exit(Search(Root, list) == 100 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SubDirSearchTest, AsksTheTakerToCloseWhatItHoldsWhenNoDescriptorIsLeft) {
  for (int f = 0; f < 60; ++f) Make_Folders(Root + "f" + std::to_string(f) + "/inner");
  // The taker takes every descriptor left whenever it is handed a folder, so
  // the walk finds none for the next one until it asks the taker to let go.
  const pid_t child = fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    const rlimit limit{32, 32};
    setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<int> held;
    int unreadable = 0, releases = 0;
    const FolderTaker grab_all = [&](size_t, int fd, int, std::vector<FindEntry>&) {
      if (fd < 0) ++unreadable;
      for (int copy; fd >= 0 && (copy = dup(fd)) >= 0;) held.push_back(copy);
      return true;
    };
    const DescriptorRelease let_go = [&] {
      for (const int fd : held) close(fd);
      ++releases;
      const bool any = !held.empty();
      held.clear();
      return any;
    };
    std::vector<std::string> list;
    const int32_t found = Search(Root, list, grab_all, let_go);
    // Each inner folder is entered with every descriptor taken.
    _exit(found == 120 && unreadable == 0 && releases >= 60 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

/// What a taker was handed of one folder.
struct Taken {
  size_t Entry;
  bool SameFolder;  ///< the descriptor is the folder at that entry
  int Error;
  std::vector<std::string> Mp3s;  ///< "name attributes"
  bool operator==(const Taken&) const = default;
};
std::vector<Taken> Handed;
const FolderTree* Walking = nullptr;  ///< the folder tree being filled
size_t StopAfter = SIZE_MAX;
std::string RemoveWithTheRoot;  ///< a folder the taker removes once handed the root

bool Record_Taken(size_t entry, int fd, int error, std::vector<FindEntry>& mp3s) {
  Taken taken{entry, false, error, {}};
  struct stat by_fd, by_path;
  if (fd >= 0) {
    taken.SameFolder = fstat(fd, &by_fd) == 0 && stat(Folder_Path(*Walking, entry).c_str(), &by_path) == 0 &&
                       by_fd.st_ino == by_path.st_ino && by_fd.st_dev == by_path.st_dev;
  }
  for (const FindEntry& e : mp3s) taken.Mp3s.push_back(e.Name + " " + std::to_string(e.Attributes));
  Handed.push_back(taken);
  if (entry == 0 && !RemoveWithTheRoot.empty()) std::filesystem::remove_all(RemoveWithTheRoot);
  return Handed.size() < StopAfter;
}

TEST_F(SubDirSearchTest, HandsEachFolderOverOnceListedBeforeTheFoldersInsideIt) {
  Make_Folders(Root + "A/inner");
  Make_Folders(Root + "x.mp3");  // a folder that is also a "*.mp3" entry
  Make_Folders(Root + "B");
  for (const char* f : {"b.mp3", "a.MP3", "notes.txt", "A/inner/deep.mp3", "x.mp3/in.mp3"}) Write_File(Root + f, "x");
  // B goes away after the root is listed, before it is entered: handed over
  // as unreadable, in its place.
  RemoveWithTheRoot = Root + "B";
  std::vector<std::string> list;
  Walking = &Tree;
  Handed.clear();
  StopAfter = SIZE_MAX;
  EXPECT_EQ(4, Search(Root, list, Record_Taken));
  EXPECT_EQ((std::vector<std::string>{Root, "A/", "A/inner/", "B/", "x.mp3/"}), Relative(list));
  const std::string file = std::to_string(Attr_File), folder = std::to_string(Attr_Directory);
  EXPECT_EQ((std::vector<Taken>{{0, true, 0, {"a.MP3 " + file, "b.mp3 " + file, "x.mp3 " + folder}},
                                {1, true, 0, {}},
                                {2, true, 0, {"deep.mp3 " + file}},
                                {3, false, ENOENT, {}},
                                {4, true, 0, {"in.mp3 " + file}}}),
            Handed);
  RemoveWithTheRoot.clear();
}

TEST_F(SubDirSearchTest, TakerStopsTheWalk) {
  for (const char* f : {"A/A1", "A/A2", "B", "C"}) Make_Folders(Root + f);
  const struct {
    size_t StopAfter;
    std::vector<std::string> Listed;
  } cases[] = {
      {1, {Root}},                        // at the root: nothing below is entered
      {2, {Root, "A/"}},                  // at A: neither its folders nor its siblings
      {4, {Root, "A/", "A/A1/", "A/A2/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.StopAfter);
    std::vector<std::string> list;
    Walking = &Tree;
    Handed.clear();
    StopAfter = c.StopAfter;
    EXPECT_EQ(static_cast<int32_t>(c.Listed.size()) - 1, Search(Root, list, Record_Taken));
    EXPECT_EQ(c.Listed, Relative(list));
    EXPECT_EQ(c.StopAfter, Handed.size());
  }
  StopAfter = SIZE_MAX;
}

TEST_F(SubDirSearchTest, ClimbsBackUpALinkByTheFolderItWasEnteredFrom) {
  // The walk goes down a link to a folder outside, deeper than it keeps
  // levels open, then back up to enter the link's sibling. Above the link,
  // ".." leads outside, where a folder of the sibling's name waits.
  std::string deep = Dir.Path + "outside/X";
  for (int depth = 0; depth < 70; ++depth) deep += "/d";
  Make_Folders(deep);
  Make_Folders(Root + "A/z");
  Write_File(Root + "A/z/right.mp3", "x");
  Write_File(Dir.Path + "outside/z/wrong.mp3", "x");
  ASSERT_EQ(0, symlink("../../outside/X", (Root + "A/link").c_str()));
  std::vector<std::string> list;
  Walking = &Tree;
  Handed.clear();
  StopAfter = SIZE_MAX;
  EXPECT_EQ(73, Search(Root, list, Record_Taken));
  ASSERT_EQ(74u, Handed.size());
  for (const Taken& taken : Handed) EXPECT_TRUE(taken.SameFolder) << list[taken.Entry];
  EXPECT_EQ("A/z/", Relative(list).back());
  EXPECT_EQ((std::vector<std::string>{"right.mp3 " + std::to_string(Attr_File)}), Handed.back().Mp3s);
}

}  // namespace
