#include "platform/desktop/volumes.h"

#include <mntent.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// How long a volume may take to say that it is there. A network or user-space
// file system that has stopped answering would otherwise hold the whole
// program: every question put to it waits for good.
constexpr auto AnswerTime = std::chrono::milliseconds(250);

// Mount points that are the system's own, not drives.
const char* const SystemFolders[] = {"/dev", "/proc", "/sys", "/var/run", "/var/lock"};

std::vector<std::string> Extra;

/// One question to a volume, shared by the caller and the thread that asks it.
struct Probe {
  std::mutex Lock;
  std::condition_variable Done;
  bool Answered = false;  ///< the volume answered (Ready says how)
  bool Ready = false;     ///< its root is a folder and it reports its size
};

// Volumes that have not answered yet: they are left out, and asked again
// only once the earlier question has come back.
std::map<std::string, std::shared_ptr<Probe>> Unanswered;

// True when folder is path or one of the folders above it.
bool Holds(const std::string& folder, const std::string& path) {
  if (folder == "/") return !path.empty() && path.front() == '/';
  if (path.compare(0, folder.size(), folder) != 0) return false;
  return path.size() == folder.size() || path[folder.size()] == '/';
}

bool System_Folder(const std::string& mount) {
  return std::any_of(std::begin(SystemFolders), std::end(SystemFolders),
                     [&](const char* folder) { return Holds(folder, mount); });
}

/// The mount points of the kernel's mount table, read from the table alone:
/// no volume is touched.
std::vector<std::string> Mount_Table() {
  std::vector<std::string> mounts;
  FILE* table = setmntent("/proc/self/mounts", "r");
  if (!table) return {"/"};
  while (const mntent* entry = getmntent(table))
    if (!System_Folder(entry->mnt_dir)) mounts.emplace_back(entry->mnt_dir);
  endmntent(table);
  return mounts;
}

/// Asks the volume, on a thread of its own, whether it is ready.
std::shared_ptr<Probe> Ask(const std::string& mount) {
  auto probe = std::make_shared<Probe>();
  // Detached: a volume that never answers keeps its thread, not ours.
  std::thread([probe, mount] {
    struct stat root{};
    struct statfs size{};
    // Files bound into place (containers do that) are mount points too, not drives.
    const bool ready = stat(mount.c_str(), &root) == 0 && S_ISDIR(root.st_mode) &&
                       statfs(mount.c_str(), &size) == 0;
    std::lock_guard<std::mutex> hold(probe->Lock);
    probe->Answered = true;
    probe->Ready = ready;
    probe->Done.notify_all();
  }).detach();
  return probe;
}

enum Answer { Answer_Ready, Answer_NotReady, Answer_None };

/// Waits for the volume's answer until deadline.
Answer Answer_By(Probe& probe, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock<std::mutex> hold(probe.Lock);
  if (!probe.Done.wait_until(hold, deadline, [&] { return probe.Answered; })) return Answer_None;
  return probe.Ready ? Answer_Ready : Answer_NotReady;
}

bool Still_Unanswered(const std::string& mount) {
  const auto found = Unanswered.find(mount);
  if (found == Unanswered.end()) return false;
  std::lock_guard<std::mutex> hold(found->second->Lock);
  if (!found->second->Answered) return true;
  Unanswered.erase(found);
  return false;
}

}  // namespace

std::vector<std::string> Mounted_Volumes() {
  std::vector<std::pair<std::string, std::shared_ptr<Probe>>> asked;
  for (const std::string& mount : Mount_Table())
    if (!Still_Unanswered(mount)) asked.emplace_back(mount, Ask(mount));
  // All volumes are asked at once, so the wait is one answer time at most.
  const auto deadline = std::chrono::steady_clock::now() + AnswerTime;
  std::vector<std::string> mounts;
  for (auto& [mount, probe] : asked) {
    const Answer answer = Answer_By(*probe, deadline);
    if (answer == Answer_Ready) mounts.push_back(mount);
    if (answer == Answer_None) Unanswered[mount] = probe;
  }
  mounts.insert(mounts.end(), Extra.begin(), Extra.end());
  std::sort(mounts.begin(), mounts.end());
  mounts.erase(std::unique(mounts.begin(), mounts.end()), mounts.end());
  return mounts;
}

std::string Volume_Of(const std::string& path) {
  std::vector<std::string> mounts = Mount_Table();
  mounts.insert(mounts.end(), Extra.begin(), Extra.end());
  std::string best = "/";
  for (const std::string& mount : mounts)
    if (Holds(mount, path) && mount.size() > best.size()) best = mount;
  return best;
}

void Add_Extra_Volume(const std::string& mount_point) { Extra.push_back(mount_point); }

void Clear_Extra_Volumes() { Extra.clear(); }
