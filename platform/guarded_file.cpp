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
volatile sig_atomic_t Armed = 0;    // GuardedPath is to be removed
volatile sig_atomic_t Holding = 0;  // the signals wait for Release_GuardedSignals
volatile sig_atomic_t Held[GuardedCount];  // came while holding, in any thread
bool Installed = false;
struct sigaction Before[GuardedCount];
sigset_t MaskBeforeHold;

int Index_Of(int sig) {
  for (int i = 0; i < GuardedCount; ++i) {
    if (Guarded[i] == sig) return i;
  }
  return 0;
}

void On_Signal(int sig) {
  const int i = Index_Of(sig);
  // A thread other than the holding one, which blocks them, took it.
  if (Holding) {
    Held[i] = 1;
    return;
  }
  if (Armed) unlink(GuardedPath);
  Armed = 0;
  sigaction(sig, &Before[i], nullptr);
  // Blocked until this handler returns, then delivered as it would have been.
  raise(sig);
}

sigset_t Guarded_Set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : Guarded) sigaddset(&set, sig);
  return set;
}

/// Runs change with the guarded signals held back, so the handler never sees
/// a half-written state.
template <typename Change>
void With_SignalsBlocked(Change change) {
  const sigset_t set = Guarded_Set();
  sigset_t old;
  sigprocmask(SIG_BLOCK, &set, &old);
  change();
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

/// Puts On_Signal in place, keeping the earlier courses. Signals blocked.
void Install() {
  if (Installed) return;
  struct sigaction action {};
  action.sa_handler = On_Signal;
  action.sa_mask = Guarded_Set();
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < GuardedCount; ++i) sigaction(Guarded[i], &action, &Before[i]);
  Installed = true;
}

/// Gives back the earlier courses once nothing needs On_Signal. Signals blocked.
void Uninstall_IfIdle() {
  if (!Installed || Armed || Holding) return;
  for (int i = 0; i < GuardedCount; ++i) sigaction(Guarded[i], &Before[i], nullptr);
  Installed = false;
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
    Install();
    Armed = 1;
  });
  return fd;
}

void Forget_GuardedFile() {
  With_SignalsBlocked([] {
    Armed = 0;
    Uninstall_IfIdle();
  });
}

void Hold_GuardedSignals() {
  // Blocked in this thread, so its writes are not even interrupted; the
  // handler holds back what other threads take.
  const sigset_t set = Guarded_Set();
  sigset_t old;
  sigprocmask(SIG_BLOCK, &set, &old);
  MaskBeforeHold = old;
  Install();
  for (volatile sig_atomic_t& held : Held) held = 0;
  Holding = 1;
}

void Release_GuardedSignals() {
  if (!Holding) return;
  bool came[GuardedCount] = {};
  With_SignalsBlocked([&] {
    Holding = 0;
    for (int i = 0; i < GuardedCount; ++i) came[i] = Held[i] != 0;
    Uninstall_IfIdle();
  });
  // One still pending in this thread is delivered as the mask comes off.
  sigprocmask(SIG_SETMASK, &MaskBeforeHold, nullptr);
  for (int i = 0; i < GuardedCount; ++i) {
    if (came[i]) raise(Guarded[i]);
  }
}
