#include "platform/guarded_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int Guarded[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int GuardedCount = sizeof Guarded / sizeof *Guarded;

// Read by the handler, so plain memory written while the signals are blocked.
char GuardedPath[PATH_MAX];
volatile sig_atomic_t Armed = 0;
struct sigaction Before[GuardedCount];

void On_Signal(int sig) {
  if (Armed) unlink(GuardedPath);
  Armed = 0;
  for (int i = 0; i < GuardedCount; ++i) {
    if (Guarded[i] == sig) sigaction(sig, &Before[i], nullptr);
  }
  // Blocked until this handler returns, then delivered as it would have been.
  raise(sig);
}

/// Runs change with the guarded signals held back, so the handler never sees
/// a half-written state.
template <typename Change>
void With_SignalsBlocked(Change change) {
  sigset_t set, old;
  sigemptyset(&set);
  for (int sig : Guarded) sigaddset(&set, sig);
  sigprocmask(SIG_BLOCK, &set, &old);
  change();
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

int Create_GuardedFile(std::string& path_template) {
  if (path_template.size() >= sizeof GuardedPath) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int fd = -1;
  With_SignalsBlocked([&] {
    fd = mkostemp(path_template.data(), O_CLOEXEC);
    if (fd < 0) return;
    std::memcpy(GuardedPath, path_template.c_str(), path_template.size() + 1);
    if (!Armed) {
      struct sigaction action {};
      action.sa_handler = On_Signal;
      sigemptyset(&action.sa_mask);
      for (int i = 0; i < GuardedCount; ++i) sigaction(Guarded[i], &action, &Before[i]);
    }
    Armed = 1;
  });
  return fd;
}

void Forget_GuardedFile() {
  With_SignalsBlocked([] {
    if (!Armed) return;
    Armed = 0;
    for (int i = 0; i < GuardedCount; ++i) sigaction(Guarded[i], &Before[i], nullptr);
  });
}
