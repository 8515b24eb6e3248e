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

int Open_Folder(int parent, const std::string& name) {
  return openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
}

/// Opens level k again if it was closed, level by level from the nearest
/// open one above it (the root always is), and checks that each is still the
/// folder it was. Levels far above k are closed again on the way down.
int Reopen(FolderChain& chain, size_t k) {
  size_t i = k;
  while (chain.Levels[i].Fd < 0) --i;
  for (++i; i <= k; ++i) {
    FolderLevel& level = chain.Levels[i];
    FolderLevel& parent = chain.Levels[i - 1];
    const int fd = Open_Folder(parent.Fd, level.Name);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_dev != level.Device || st.st_ino != level.Inode) {
      close(fd);
      errno = ENOENT;  // moved away or replaced meanwhile: the folder walked is gone
      return -1;
    }
    level.Fd = fd;
    if (i - 1 > 0 && k - (i - 1) >= chain.Budget) {
      close(parent.Fd);
      parent.Fd = -1;
    }
  }
  return chain.Levels[k].Fd;
}

/// Closes the shallowest open levels below the root until the budget holds.
void Keep_Budget(FolderChain& chain) {
  size_t open = 0;
  for (const FolderLevel& level : chain.Levels) open += level.Fd >= 0;
  for (size_t k = 1; open > chain.Budget && k + 1 < chain.Levels.size(); ++k) {
    if (chain.Levels[k].Fd < 0) continue;
    close(chain.Levels[k].Fd);
    chain.Levels[k].Fd = -1;
    --open;
  }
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
  Keep_Budget(chain);
  return true;
}

}  // namespace

bool Chain_Start(FolderChain& chain, const std::string& root) {
  Chain_Close(chain);
  chain.Budget = Open_Budget();
  const int fd = Open_Folder(AT_FDCWD, root);
  return fd >= 0 && Push(chain, fd, root);
}

bool Chain_Enter(FolderChain& chain, const std::string& name) {
  const int parent = Chain_Folder(chain);
  if (parent < 0) return false;
  const int fd = Open_Folder(parent, name);
  return fd >= 0 && Push(chain, fd, name);
}

void Chain_Leave(FolderChain& chain) {
  if (chain.Levels.empty()) return;
  if (chain.Levels.back().Fd >= 0) close(chain.Levels.back().Fd);
  chain.Levels.pop_back();
}

int Chain_Folder(FolderChain& chain) {
  if (chain.Levels.empty()) {
    errno = EBADF;
    return -1;
  }
  return Reopen(chain, chain.Levels.size() - 1);
}

void Chain_Close(FolderChain& chain) {
  while (!chain.Levels.empty()) Chain_Leave(chain);
}
