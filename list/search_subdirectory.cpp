#include "list/search_subdirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "list/status_sink.h"
#include "platform/file_search.h"
#include "platform/folder_chain.h"

namespace {

/// The number of entries written to the folder list so far.
int32_t DirCount = 0;
/// Every folder listed in this search, so a link back to one ends there.
std::set<std::pair<uint64_t, uint64_t>> Walked;

void Process_Events() {
  if (Status.Process_Events) Status.Process_Events();
}

/// True the first time the deepest folder of chain is met in this search.
bool First_Visit(const FolderChain& chain) {
  const FolderLevel& level = chain.Levels.back();
  return Walked.insert({level.Device, level.Inode}).second;
}

/// The names of the folders inside the deepest folder of chain, in listing
/// order. The listing is closed before any of them is walked. False, with
/// errno set, when the folder cannot be listed.
bool Folder_Names(FolderChain& chain, std::vector<std::string>& names) {
  names.clear();
  std::vector<FindEntry> entries;
  const int fd = Chain_Folder(chain);
  if (fd < 0 || !Find_Files(fd, "*.*", entries)) return false;
  for (FindEntry& entry : entries) {
    Process_Events();
    if ((entry.Attributes & Attr_Directory) == 0) continue;
    if (entry.Name == "." || entry.Name == "..") continue;
    names.push_back(std::move(entry.Name));
  }
  return true;
}

void Add_Folder(const std::string& path, uint32_t depth, const std::string& name, bool unreadable,
                std::vector<std::string>& folderList, std::vector<FolderStep>& steps) {
  folderList.push_back(path);
  steps.push_back({depth, name, unreadable});
  ++DirCount;
}

/// Lists and walks each folder inside the deepest folder of chain, whose
/// path is parent (ending in "/") at the given depth. False, with errno set,
/// when that folder cannot be listed.
bool Walk_Below(FolderChain& chain, const std::string& parent, uint32_t depth,
                std::vector<std::string>& folderList, std::vector<FolderStep>& steps) {
  std::vector<std::string> names;
  if (!Folder_Names(chain, names)) return false;
  for (const std::string& name : names) {
    const std::string path = parent + name + "/";
    if (!Chain_Enter(chain, name)) {
      // Listed by its parent, so still in the list, but it contributes nothing.
      Tell_CannotRead(path, std::strerror(errno));
      Add_Folder(path, depth + 1, name, true, folderList, steps);
      continue;
    }
    if (First_Visit(chain)) {
      Add_Folder(path, depth + 1, name, false, folderList, steps);
      if (!Walk_Below(chain, path, depth + 1, folderList, steps)) {
        Tell_CannotRead(path, std::strerror(errno));
        steps.back().Unreadable = true;
      }
    }
    Chain_Leave(chain);
  }
  return true;
}

}  // namespace

int32_t SubDir_Search(const std::string& root, std::vector<std::string>& folderList,
                      std::vector<FolderStep>& steps, std::string& reason) {
  folderList.assign(1, root);
  steps.assign(1, FolderStep{0, root, false});
  DirCount = 1;
  Walked.clear();
  FolderChain chain;
  // An empty root names no folder (the system takes no empty path), so it
  // can never stand for the file-system root.
  const bool walked = Chain_Start(chain, root) && First_Visit(chain) &&
                      Walk_Below(chain, root, 0, folderList, steps);
  if (walked) {
    // The caller finds the root as the current folder, as it always has.
    [[maybe_unused]] const int entered = fchdir(chain.Levels[0].Fd);
  } else {
    reason = std::strerror(errno);
    folderList.assign(1, std::string());
    steps.resize(1);
    DirCount = 0;
  }
  Chain_Close(chain);
  Walked.clear();
  return DirCount - 1;
}
