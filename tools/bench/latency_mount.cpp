#include "tools/bench/latency_mount.h"

#include <errno.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#ifndef LATENCY_FS
#error "LATENCY_FS must name the latency_fs program"
#endif

namespace {

/// Waits up to ms milliseconds for the child to end; true when it has.
bool Ended_Within(pid_t child, int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (waitpid(child, nullptr, WNOHANG) == child) return true;
    usleep(10000);
  }
  return waitpid(child, nullptr, WNOHANG) == child;
}

dev_t Device_Of(const std::string& path) {
  struct stat st{};
  stat(path.c_str(), &st);
  return st.st_dev;
}

}  // namespace

bool Mount_Latency(const std::string& source, const std::string& point, const LatencyOptions& options,
                   LatencyMount& mount, std::string& reason) {
  if (access("/dev/fuse", R_OK | W_OK) != 0) {
    reason = std::string("/dev/fuse: ") + std::strerror(errno);
    return false;
  }
  const dev_t before = Device_Of(point);
  const std::string delay = std::to_string(options.DelayUs);
  // Enough threads that no request waits for another's round trip.
  std::vector<const char*> args{LATENCY_FS, source.c_str(), point.c_str(), "--delay-us", delay.c_str(),
                                "-o", "max_threads=512,ro"};
  if (options.HoldReads) args.push_back("--hold-reads");
  if (!options.DenyPrefix.empty()) args.insert(args.end(), {"--deny", options.DenyPrefix.c_str()});
  if (options.SerialLookups) args.push_back("--serial-lookups");
  if (!options.CountsPath.empty()) args.insert(args.end(), {"--counts", options.CountsPath.c_str()});
  if (!options.InterruptedReads.empty())
    args.insert(args.end(), {"--interrupt-reads", options.InterruptedReads.c_str()});
  if (!options.EmptyReads.empty()) args.insert(args.end(), {"--empty-reads", options.EmptyReads.c_str()});
  args.push_back(nullptr);
  const pid_t server = fork();
  if (server == 0) {
    execv(LATENCY_FS, const_cast<char* const*>(args.data()));
    _exit(127);
  }
  if (server < 0) {
    reason = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  for (int wait = 0; wait < 1000; ++wait) {
    if (Device_Of(point) != before) {
      mount = {server, point};
      return true;
    }
    int status;
    if (waitpid(server, &status, WNOHANG) == server) {
      reason = "latency_fs ended before the mount was in place";
      return false;
    }
    usleep(10000);
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  reason = "latency_fs did not mount within 10 s";
  return false;
}

void Release_HeldReads(const LatencyMount& mount) { kill(mount.Server, SIGUSR1); }

void Unmount_Latency(LatencyMount& mount) {
  if (mount.Server < 0) return;
  Release_HeldReads(mount);
  // Detached, the mount goes once nothing in it is open any more, and the
  // server's session ends with it. Told to end instead, the server can miss
  // the signal while every worker sits in its read of /dev/fuse.
  umount2(mount.Point.c_str(), MNT_DETACH);
  if (!Ended_Within(mount.Server, 2000)) {
    kill(mount.Server, SIGTERM);
    if (!Ended_Within(mount.Server, 2000)) {
      kill(mount.Server, SIGKILL);
      waitpid(mount.Server, nullptr, 0);
    }
  }
  mount.Server = -1;
}
