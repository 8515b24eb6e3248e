#include "platform/descriptor_limit.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

/// The highest soft limit Raise_DescriptorLimit asks for.
constexpr rlim_t Ceiling = 65536;
/// Pauses of Await_Descriptor before it gives up: 1, 2, 4 ... 128 ms, then
/// 128 ms each, some 5 seconds in all.
constexpr int Pauses = 45;

/// The descriptors open now, counted in /proc/self/fd (less the one that
/// lists it), or one by one up to limit where /proc is not mounted.
size_t Descriptors_Open(rlim_t limit) {
  if (DIR* dir = opendir("/proc/self/fd")) {
    size_t entries = 0;
    while (const dirent* entry = readdir(dir)) entries += entry->d_name[0] != '.';
    closedir(dir);
    return entries > 0 ? entries - 1 : 0;
  }
  size_t open = 0;
  for (rlim_t fd = 0; fd < std::min(limit, Ceiling); ++fd) open += fcntl(static_cast<int>(fd), F_GETFD) >= 0;
  return open;
}

}  // namespace

void Raise_DescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const rlim_t wanted = std::min(limit.rlim_max, Ceiling);
  if (wanted <= limit.rlim_cur) return;
  limit.rlim_cur = wanted;
  setrlimit(RLIMIT_NOFILE, &limit);
}

size_t Descriptors_Left() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  const size_t open = Descriptors_Open(limit.rlim_cur);
  return limit.rlim_cur > open ? static_cast<size_t>(limit.rlim_cur - open) : 0;
}

bool Out_OfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

bool Await_Descriptor(int error, int& tries, const std::function<bool()>& release) {
  if (!Out_OfDescriptors(error)) return false;
  if (release && release()) return true;
  if (tries >= Pauses) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(1 << std::min(tries, 7)));
  ++tries;
  return true;
}
