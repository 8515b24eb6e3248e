#include "list/search_subdirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "platform/descriptor_limit.h"
#include "platform/folder_chain.h"

namespace {

/// A folder found in a listing and not entered yet.
struct ToEnter {
  uint32_t Parent;    ///< the entry of the folder that listed it
  uint32_t Levels;    ///< how many levels the chain holds when that folder is the deepest
  std::string Name;
};

/// One search, from its root down.
struct Walk {
  FolderTree& Folders;
  const FolderTaker& Take;  ///< who takes each folder; empty: nobody
  const DescriptorRelease& Release;
  const std::string& Pattern;  ///< the names handed to the taker
  FolderChain Chain;
  /// Every folder listed in this search, so a link back to one ends there.
  std::set<std::pair<uint64_t, uint64_t>> Walked;
  /// The folders still to enter, the next one last: depth first, so the
  /// folders inside one are entered before its later siblings.
  std::vector<ToEnter> Pending;
  bool Stopped = false;  ///< the taker has asked the walk to stop
};

/// Tries attempt until it succeeds, or fails other than for want of a
/// descriptor, or no descriptor comes. False, with errno set, when it failed.
template <typename Attempt>
bool With_Descriptors(Walk& walk, Attempt attempt) {
  int tries = 0;
  while (!attempt()) {
    const int error = errno;
    if (!Await_Descriptor(error, tries, walk.Release)) {
      errno = error;
      return false;
    }
  }
  return true;
}

/// True the first time the deepest folder of the chain is met in this search.
bool First_Visit(Walk& walk) {
  const FolderLevel& level = walk.Chain.Levels.back();
  return walk.Walked.insert({level.Device, level.Inode}).second;
}

/// Lists the deepest folder of the chain, once for everything the job needs
/// of it: the names of the folders inside it and its entries whose names
/// match the walk's pattern, both in listing order (a folder named x.mp3 is
/// in both).
/// The listing is closed before any of them is walked. False, with errno
/// set, when the folder cannot be listed.
bool List_Folder(Walk& walk, std::vector<std::string>& folders, std::vector<FindEntry>& mp3s) {
  std::vector<FindEntry> entries;
  const bool listed = With_Descriptors(walk, [&] {
    const int fd = Chain_Folder(walk.Chain);
    return fd >= 0 && Find_Files(fd, "*.*", entries);
  });
  if (!listed) return false;
  for (FindEntry& entry : entries) {
    const bool folder = (entry.Attributes & Attr_Directory) != 0 && entry.Name != "." && entry.Name != "..";
    if (folder) folders.push_back(entry.Name);
    if (Name_Matches(entry.Name, walk.Pattern)) mp3s.push_back(std::move(entry));
  }
  return true;
}

/// Hands entry to the taker: listed and open as fd, or unreadable (fd -1)
/// for the reason error.
void Hand_Over(Walk& walk, size_t entry, int fd, int error, std::vector<FindEntry>& mp3s) {
  if (walk.Take) walk.Stopped = !walk.Take(entry, fd, error, mp3s);
}

size_t Add_Folder(Walk& walk, uint32_t parent, std::string name) {
  walk.Folders.push_back({parent, std::move(name)});
  return walk.Folders.size() - 1;
}

/// Lists the deepest folder of the chain, entry `entry` of the tree, hands
/// it over and makes the folders inside it the next to enter. False, with
/// errno set, when it cannot be listed.
bool Take_Deepest(Walk& walk, size_t entry) {
  std::vector<std::string> names;
  std::vector<FindEntry> mp3s;
  if (!List_Folder(walk, names, mp3s)) return false;
  Hand_Over(walk, entry, Chain_Folder(walk.Chain), 0, mp3s);
  const uint32_t levels = static_cast<uint32_t>(walk.Chain.Levels.size());
  for (auto name = names.rbegin(); name != names.rend(); ++name)
    walk.Pending.push_back({static_cast<uint32_t>(entry), levels, std::move(*name)});
  return true;
}

/// Enters the next folder to enter, from the folder that listed it, and
/// takes it.
void Enter_Next(Walk& walk) {
  ToEnter next = std::move(walk.Pending.back());
  walk.Pending.pop_back();
  while (walk.Chain.Levels.size() > next.Levels) Chain_Leave(walk.Chain);
  std::vector<FindEntry> none;
  if (!With_Descriptors(walk, [&] { return Chain_Enter(walk.Chain, next.Name); })) {
    // Listed by its parent, so still in the list, but it contributes nothing.
    const int error = errno;
    Hand_Over(walk, Add_Folder(walk, next.Parent, std::move(next.Name)), -1, error, none);
    return;
  }
  if (!First_Visit(walk)) return;  // left when the next one is entered
  const size_t added = Add_Folder(walk, next.Parent, std::move(next.Name));
  if (!Take_Deepest(walk, added)) Hand_Over(walk, added, -1, errno, none);
}

}  // namespace

int32_t SubDir_Search(const std::string& root, FolderTree& folders, std::string& reason, const FolderTaker& take,
                      const DescriptorRelease& release, const std::string& pattern) {
  folders.assign(1, {0, root});
  Walk walk{folders, take, release, pattern, {}, {}, {}};
  // An empty root names no folder (the system takes no empty path), so it
  // can never stand for the file-system root.
  const bool walked = With_Descriptors(walk, [&] { return Chain_Start(walk.Chain, root); }) && First_Visit(walk) &&
                      Take_Deepest(walk, 0);
  if (walked) {
    while (!walk.Stopped && !walk.Pending.empty()) Enter_Next(walk);
    // The caller finds the root as the current folder, as it always has.
    [[maybe_unused]] const int entered = fchdir(walk.Chain.Levels[0].Fd);
  } else {
    reason = std::strerror(errno);
    folders.assign(1, {0, std::string()});
  }
  Chain_Close(walk.Chain);
  return walked ? static_cast<int32_t>(folders.size()) - 1 : -1;
}
