/*
 * Start_FolderReading runs Read on a detached thread, or inline when no thread can be made; Read
 * gathers the names unlocked, then publishes names and final state together under Lock and wakes
 * Done. Callers poll or wait a bounded time, then copy the names.
 */
#include "platform/desktop/folder_reading.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

struct FolderReading {
  std::mutex Lock;
  std::condition_variable Done;
  ReadState State = ReadState::Reading;
  std::vector<std::string> Names;
};

namespace {

bool Is_Folder(int dir_fd, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  // Only links and unknown types need a stat; fstatat follows links, so a link to a folder counts
  // and a broken link does not.
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat st{};
  return fstatat(dir_fd, entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

void Read(FolderReading& reading, const std::string& path) {
  std::vector<std::string> names;
  bool listed = false;
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr) {
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.' && Is_Folder(fd, *entry)) names.emplace_back(entry->d_name);
    closedir(dir);
    listed = true;
  } else if (fd >= 0) {
    // fdopendir took fd over when it succeeded; only on its failure is fd closed here.
    close(fd);
  }
  std::lock_guard<std::mutex> hold(reading.Lock);
  reading.Names = std::move(names);
  reading.State = listed ? ReadState::Listed : ReadState::Failed;
  reading.Done.notify_all();
}

}  // namespace

std::shared_ptr<FolderReading> Start_FolderReading(const std::string& path) {
  auto reading = std::make_shared<FolderReading>();
  try {
    // The lambda holds its own shared_ptr, so the record outlives the caller's copy.
    std::thread([reading, path] { Read(*reading, path); }).detach();
  } catch (const std::system_error&) {
    Read(*reading, path);  // no thread to be had: read here
  }
  return reading;
}

ReadState Wait_FolderReading(FolderReading& reading, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> hold(reading.Lock);
  reading.Done.wait_for(hold, limit, [&] { return reading.State != ReadState::Reading; });
  return reading.State;
}

ReadState FolderReading_State(FolderReading& reading) {
  std::lock_guard<std::mutex> hold(reading.Lock);
  return reading.State;
}

std::vector<std::string> FolderReading_Names(FolderReading& reading) {
  std::lock_guard<std::mutex> hold(reading.Lock);
  return reading.Names;
}
