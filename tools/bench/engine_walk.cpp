/*
 * Walks a folder tree depth first and probes its MP3 files in batches. Walk lists each folder
 * once, holds a duplicate of its descriptor in the Batch and queues a ProbeSlot per MP3 name; at
 * 256 folders or 4096 files, Probe_Held runs Probe_Batch, keeps tagged and untagged files with
 * their tails, closes the held folders and empties the batch. Engine_Walk flushes the rest and
 * writes the list.
 */
#include "tools/bench/engine_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <vector>

#include "list/probe_batch.h"
#include "tools/bench/minimal_walker.h"

namespace {

constexpr size_t BatchFolders = 256;  ///< folders held open for one batch
constexpr size_t BatchFiles = 4096;

/// The names known but not probed yet, and the folders that hold them.
struct Batch {
  ProbeEngine& Engine;
  std::vector<int> Folders;
  std::deque<std::string> Names;  ///< a deque: the slots point into it
  std::vector<ProbeSlot> Slots;
};

void Probe_Held(Batch& batch, std::vector<WalkedFile>& files) {
  Probe_Batch(batch.Engine, batch.Slots.data(), batch.Slots.size());
  for (const ProbeSlot& slot : batch.Slots) {
    if (slot.Outcome != ProbeOutcome::Tagged && slot.Outcome != ProbeOutcome::Untagged) continue;
    files.push_back({slot.Name, {}});
    std::memcpy(files.back().Tag, slot.Tail, sizeof files.back().Tag);
  }
  // Closed only after probing, since each slot reaches its file through its folder's descriptor.
  for (int fd : batch.Folders) close(fd);
  batch.Folders.clear();
  batch.Names.clear();
  batch.Slots.clear();
}

void Walk(int folder, Batch& batch, std::vector<WalkedFile>& files) {
  // fdopendir owns the descriptor it is given, hence a duplicate; another is held for the batch
  // because the caller closes sub once this walk returns.
  DIR* dir = fdopendir(dup(folder));
  if (!dir) return;
  const int held = dup(folder);
  batch.Folders.push_back(held);
  std::vector<std::string> folders;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    if (e->d_type == DT_DIR) folders.push_back(e->d_name);
    else if (Is_Mp3(e->d_name)) {
      batch.Names.push_back(e->d_name);
      batch.Slots.push_back({held, batch.Names.back().c_str(), ProbeOutcome::Pending, 0, {}});
      batch.Slots.back().ListedRegular = e->d_type == DT_REG;
    }
  }
  closedir(dir);
  // Checked once per listed folder, so a batch can pass the limits by one folder's files.
  if (batch.Folders.size() >= BatchFolders || batch.Slots.size() >= BatchFiles) Probe_Held(batch, files);
  for (const std::string& name : folders) {
    const int sub = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (sub < 0) continue;
    Walk(sub, batch, files);
    close(sub);
  }
}

}  // namespace

int64_t Engine_Walk(ProbeEngine& engine, const std::string& root, const std::string& list_path) {
  std::vector<WalkedFile> files;
  Batch batch{engine, {}, {}, {}};
  const int top = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (top < 0) return -1;
  Walk(top, batch, files);
  close(top);
  Probe_Held(batch, files);
  return Write_MinimalList(files, list_path);
}
