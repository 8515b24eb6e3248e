#include "platform/probe_remote.h"

#include <sys/vfs.h>

#include <algorithm>
#include <iterator>

namespace {

/// The file systems whose every request may be a network round trip.
constexpr decltype(statfs::f_type) RemoteTypes[] = {
    0x65735546,  // FUSE
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x00C36400,  // Ceph
    0x01021997,  // 9P
    0x5346414F,  // AFS
};

}  // namespace

bool Is_RemoteFolder(int folder) {
  struct statfs fs;
  return fstatfs(folder, &fs) == 0 &&
         std::find(std::begin(RemoteTypes), std::end(RemoteTypes), fs.f_type) != std::end(RemoteTypes);
}

bool Holds_RemoteFolder(const ProbeSlot* slots, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (i > 0 && slots[i].Folder == slots[i - 1].Folder) continue;
    if (Is_RemoteFolder(slots[i].Folder)) return true;
  }
  return false;
}
