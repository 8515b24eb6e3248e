#pragma once
#include <sys/types.h>

#include <string>

// Mounting and unmounting latency_fs from a program: the benchmark's slow
// share, the tests' share whose reads hang until released, and their share
// that refuses some names even to root. Each serves the requests in a folder
// all at once, or one at a time per folder.

/// One mounted latency_fs.
struct LatencyMount {
  pid_t Server = -1;  ///< the latency_fs process serving the mount
  std::string Point;  ///< where it is mounted
};

/// What to mount.
struct LatencyOptions {
  int DelayUs = 0;         ///< microseconds every request waits
  bool HoldReads = false;  ///< reads wait until Release_HeldReads
  std::string DenyPrefix = {};  ///< folders and files whose names begin so are refused
  bool SerialLookups = false;   ///< requests naming an entry of a folder are served one at a time per folder
  std::string CountsPath = {};  ///< where the server writes its TurnCounts when it ends; empty: nowhere
  std::string InterruptedReads = {};  ///< reads of files whose names begin so fail with EINTR
  std::string EmptyReads = {};        ///< reads of files whose names begin so give no bytes
};

/// Mounts source read-only at point (an existing empty folder) and waits
/// until the mount is in place. False, with the reason, when /dev/fuse is
/// missing or the mount fails.
bool Mount_Latency(const std::string& source, const std::string& point, const LatencyOptions& options,
                   LatencyMount& mount, std::string& reason);

/// Lets every held read and every later read through.
void Release_HeldReads(const LatencyMount& mount);

/// Releases held reads, unmounts and waits for the server to end.
void Unmount_Latency(LatencyMount& mount);
