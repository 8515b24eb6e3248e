#include "list/search_subdirectory.h"

#include <set>
#include <utility>

#include "list/status_sink.h"
#include "platform/current_dir.h"
#include "platform/file_search.h"

namespace {

/// The number of entries written to the folder list so far.
int32_t DirCount = 0;
/// Every folder listed in this search, so a link back to one ends there.
std::set<std::pair<uint64_t, uint64_t>> Walked;

void Process_Events() {
  if (Status.Process_Events) Status.Process_Events();
}

/// True the first time the folder at path is met in this search.
bool First_Visit(const std::string& path) {
  FolderIdentity id;
  if (!Folder_Identity(path, id)) return true;  // it will fail to list, as it would anyway
  return Walked.insert({id.Device, id.Inode}).second;
}

/// The names of the folders inside path (which ends in "/"), in listing order.
/// The listing is closed before any of them is walked, so a deep tree holds
/// no open listings.
std::vector<std::string> Folder_Names(const std::string& path) {
  std::vector<FindEntry> entries;
  Find_Files(path, "*.*", entries);
  std::vector<std::string> names;
  for (FindEntry& entry : entries) {
    Process_Events();
    if ((entry.Attributes & Attr_Directory) == 0) continue;
    if (entry.Name == "." || entry.Name == "..") continue;
    names.push_back(std::move(entry.Name));
  }
  return names;
}

/// Lists and walks each folder inside parent (which ends in "/").
void Walk_Below(const std::string& parent, std::vector<std::string>& folderList) {
  for (const std::string& name : Folder_Names(parent)) {
    const std::string path = parent + name;
    if (!First_Visit(path)) continue;
    folderList.push_back(path + "/");
    ++DirCount;
    SubDir_Recurse(path, folderList);
  }
}

}  // namespace

int32_t SubDir_Search(const std::string& root, std::vector<std::string>& folderList) {
  folderList.assign(1, std::string());
  DirCount = 0;
  Walked.clear();
  if (File_Attributes(root) <= 0) return -1;

  folderList[0] = root;
  DirCount = 1;
  // Paths below the root are built from the form the system reports for it.
  const std::string reported = Ending_In_Slash(Set_CurrentDir(root) ? Current_Dir() : root);
  First_Visit(reported);
  Walk_Below(reported, folderList);
  Walked.clear();
  return DirCount - 1;
}

void SubDir_Recurse(const std::string& path, std::vector<std::string>& folderList) {
  Walk_Below(path + "/", folderList);
}
