#include "list/search_subdirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "platform/folder_chain.h"

namespace {

/// One search, from its root down.
struct Walk {
  std::vector<std::string>& FolderList;
  const FolderTaker& Take;  ///< who takes each folder; empty: nobody
  int32_t DirCount = 0;     ///< the number of entries written to the folder list so far
  /// Every folder listed in this search, so a link back to one ends there.
  std::set<std::pair<uint64_t, uint64_t>> Walked;
  bool Stopped = false;     ///< the taker has asked the walk to stop
};

/// True the first time the deepest folder of chain is met in this search.
bool First_Visit(Walk& walk, const FolderChain& chain) {
  const FolderLevel& level = chain.Levels.back();
  return walk.Walked.insert({level.Device, level.Inode}).second;
}

/// Lists the deepest folder of chain, once for everything the job needs of
/// it: the names of the folders inside it and its entries whose names match
/// "*.mp3", both in listing order (a folder named x.mp3 is in both). The
/// listing is closed before any of them is walked. False, with errno set,
/// when the folder cannot be listed.
bool List_Folder(FolderChain& chain, std::vector<std::string>& folders, std::vector<FindEntry>& mp3s) {
  std::vector<FindEntry> entries;
  const int fd = Chain_Folder(chain);
  if (fd < 0 || !Find_Files(fd, "*.*", entries)) return false;
  for (FindEntry& entry : entries) {
    const bool folder = (entry.Attributes & Attr_Directory) != 0 && entry.Name != "." && entry.Name != "..";
    if (folder) folders.push_back(entry.Name);
    if (Name_Matches(entry.Name, "*.mp3")) mp3s.push_back(std::move(entry));
  }
  return true;
}

/// Hands entry to the taker: listed and open as fd, or unreadable (fd -1)
/// for the reason error.
void Hand_Over(Walk& walk, size_t entry, int fd, int error, std::vector<FindEntry>& mp3s) {
  if (walk.Take) walk.Stopped = !walk.Take(entry, fd, error, mp3s);
}

void Add_Folder(Walk& walk, const std::string& path) {
  walk.FolderList.push_back(path);
  ++walk.DirCount;
}

/// Lists the deepest folder of chain, entry `entry` of the folder list,
/// hands it over, then walks each folder inside it. False, with errno set,
/// when that folder cannot be listed.
bool Walk_Below(Walk& walk, FolderChain& chain, size_t entry) {
  std::vector<std::string> names;
  {
    std::vector<FindEntry> mp3s;
    if (!List_Folder(chain, names, mp3s)) return false;
    Hand_Over(walk, entry, Chain_Folder(chain), 0, mp3s);
  }
  const std::string parent = walk.FolderList[entry];
  std::vector<FindEntry> none;
  for (const std::string& name : names) {
    if (walk.Stopped) break;
    const std::string path = parent + name + "/";
    if (!Chain_Enter(chain, name)) {
      // Listed by its parent, so still in the list, but it contributes nothing.
      const int error = errno;
      Add_Folder(walk, path);
      Hand_Over(walk, walk.FolderList.size() - 1, -1, error, none);
      continue;
    }
    if (First_Visit(walk, chain)) {
      Add_Folder(walk, path);
      const size_t added = walk.FolderList.size() - 1;
      if (!Walk_Below(walk, chain, added)) Hand_Over(walk, added, -1, errno, none);
    }
    Chain_Leave(chain);
  }
  return true;
}

}  // namespace

int32_t SubDir_Search(const std::string& root, std::vector<std::string>& folderList, std::string& reason,
                      const FolderTaker& take) {
  folderList.assign(1, root);
  Walk walk{folderList, take};
  walk.DirCount = 1;
  FolderChain chain;
  // An empty root names no folder (the system takes no empty path), so it
  // can never stand for the file-system root.
  const bool walked = Chain_Start(chain, root) && First_Visit(walk, chain) && Walk_Below(walk, chain, 0);
  if (walked) {
    // The caller finds the root as the current folder, as it always has.
    [[maybe_unused]] const int entered = fchdir(chain.Levels[0].Fd);
  } else {
    reason = std::strerror(errno);
    folderList.assign(1, std::string());
    walk.DirCount = 0;
  }
  Chain_Close(chain);
  return walk.DirCount - 1;
}
