/*
 * Lists mount points from Qt's storage info plus any added by hand, and finds the deepest one
 * holding a path. Volume_Of rereads the mounts on every call and compares whole path components.
 */
#include "platform/volumes.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace {

// Mount points added by hand; every listing merges them in until they are cleared.
std::vector<std::string> Extra;

// True when folder is path or one of the folders above it.
bool Holds(const std::string& folder, const std::string& path) {
  // The root holds every absolute path, and only those.
  if (folder == "/") return !path.empty() && path.front() == '/';
  if (path.compare(0, folder.size(), folder) != 0) return false;
  // Ending at a slash keeps /mnt/a from holding /mnt/ab.
  return path.size() == folder.size() || path[folder.size()] == '/';
}

}  // namespace

std::vector<std::string> Mounted_Volumes() {
  std::vector<std::string> mounts;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    // Files bound into place (containers do that) are mount points too, not drives.
    if (!QFileInfo(volume.rootPath()).isDir()) continue;
    mounts.push_back(QFile::encodeName(volume.rootPath()).toStdString());
  }
  mounts.insert(mounts.end(), Extra.begin(), Extra.end());
  std::sort(mounts.begin(), mounts.end());
  // Sorting first lets unique drop a mount listed both by the system and by hand.
  mounts.erase(std::unique(mounts.begin(), mounts.end()), mounts.end());
  return mounts;
}

std::string Volume_Of(const std::string& path) {
  std::string best = "/";
  for (const std::string& mount : Mounted_Volumes())
    if (Holds(mount, path) && mount.size() > best.size()) best = mount;
  return best;
}

void Add_Extra_Volume(const std::string& mount_point) { Extra.push_back(mount_point); }

void Clear_Extra_Volumes() { Extra.clear(); }
