#include "platform/folder_chain.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

/// How many levels may hold a descriptor at once: a small share of what the
/// process may open, so a deep tree never runs it out of descriptors.
size_t Open_Budget() {
  rlimit limit{};
  const rlim_t soft = getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : 64;
  return std::clamp<size_t>(static_cast<size_t>(soft / 16), 3, 64);
}

int Open_Folder(int parent, const char* name) {
  return openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
}

bool Is_Level(int fd, const FolderLevel& level) {
  struct stat st;
  return fstat(fd, &st) == 0 && st.st_dev == level.Device && st.st_ino == level.Inode;
}

void Close_Level(FolderLevel& level) {
  if (level.Fd >= 0) close(level.Fd);
  level.Fd = -1;
}

/// Closes the shallowest open levels below the root until the budget holds.
void Keep_Budget(FolderChain& chain) {
  while (chain.Levels.size() - chain.FirstOpen > chain.Budget) Close_Level(chain.Levels[chain.FirstOpen++]);
}

/// Opens the deepest level again, none below the root being open, level by
/// level from the root, and checks that each is still the folder it was.
/// Only the deepest levels the budget allows stay open.
int Reopen(FolderChain& chain) {
  const size_t deepest = chain.Levels.size() - 1;
  chain.FirstOpen = 1;
  for (size_t i = 1; i <= deepest; ++i) {
    FolderLevel& level = chain.Levels[i];
    level.Fd = Open_Folder(chain.Levels[i - 1].Fd, level.Name.c_str());
    if (level.Fd >= 0 && !Is_Level(level.Fd, level)) {
      Close_Level(level);
      errno = ENOENT;  // moved away or replaced meanwhile: the folder walked is gone
    }
    if (level.Fd < 0) {
      const int error = errno;
      while (chain.FirstOpen < i) Close_Level(chain.Levels[chain.FirstOpen++]);
      chain.FirstOpen = chain.Levels.size();
      errno = error;
      return -1;
    }
    // Level i is open: the window is FirstOpen to i.
    while (i + 1 - chain.FirstOpen > chain.Budget) Close_Level(chain.Levels[chain.FirstOpen++]);
  }
  return chain.Levels[deepest].Fd;
}

bool Push(FolderChain& chain, int fd, const std::string& name) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return false;
  }
  chain.Levels.push_back({name, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), fd});
  // The level it went in from is open (or is the root): the open levels
  // reach down to the new one.
  if (chain.Levels.size() > 1) chain.FirstOpen = std::min(chain.FirstOpen, chain.Levels.size() - 1);
  Keep_Budget(chain);
  return true;
}

}  // namespace

size_t Chain_Descriptors() {
  // The root, the open levels, and one more while a level is opened or listed.
  return Open_Budget() + 2;
}

bool Chain_Start(FolderChain& chain, const std::string& root) {
  Chain_Close(chain);
  chain.Budget = Open_Budget();
  chain.FirstOpen = 1;
  const int fd = Open_Folder(AT_FDCWD, root.c_str());
  return fd >= 0 && Push(chain, fd, root);
}

bool Chain_Enter(FolderChain& chain, const std::string& name) {
  const int parent = Chain_Folder(chain);
  if (parent < 0) return false;
  const int fd = Open_Folder(parent, name.c_str());
  return fd >= 0 && Push(chain, fd, name);
}

void Chain_Leave(FolderChain& chain) {
  if (chain.Levels.empty()) return;
  const size_t deepest = chain.Levels.size() - 1;
  FolderLevel& gone = chain.Levels[deepest];
  if (deepest >= 2 && gone.Fd >= 0 && chain.FirstOpen == deepest) {
    FolderLevel& above = chain.Levels[deepest - 1];
    above.Fd = Open_Folder(gone.Fd, "..");
    if (above.Fd >= 0 && !Is_Level(above.Fd, above)) Close_Level(above);
    if (above.Fd >= 0) chain.FirstOpen = deepest - 1;
  }
  Close_Level(gone);
  chain.Levels.pop_back();
  const size_t size = chain.Levels.size();
  if (chain.FirstOpen >= size || (size > 1 && chain.Levels[size - 1].Fd < 0)) chain.FirstOpen = size;
}

int Chain_Folder(FolderChain& chain) {
  if (chain.Levels.empty()) {
    errno = EBADF;
    return -1;
  }
  const FolderLevel& deepest = chain.Levels.back();
  return deepest.Fd >= 0 ? deepest.Fd : Reopen(chain);
}

void Chain_Close(FolderChain& chain) {
  for (FolderLevel& level : chain.Levels) Close_Level(level);
  chain.Levels.clear();
  chain.FirstOpen = 1;
}
