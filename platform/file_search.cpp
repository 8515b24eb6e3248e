#include "platform/file_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <numeric>
#include <string_view>

#include "platform/unicode_case.h"
#include "platform/utf8.h"

namespace {

bool Matches(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  const std::string_view suffix = pattern.substr(1);  // "*.mp3" -> ".mp3"
  if (name.size() < suffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    return lower(a) == lower(b);
  });
}

uint32_t Attributes_Of(int dir_fd, const dirent* entry) {
  uint32_t attributes = entry->d_name[0] == '.' ? Attr_Hidden : 0;
  unsigned char type = entry->d_type;
  struct stat st;
  if (type == DT_UNKNOWN) {
    if (fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
      type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
  }
  if (type == DT_LNK) {
    attributes |= Attr_Link;
    // A link counts as what it leads to; a dangling one as a file.
    const bool to_folder = fstatat(dir_fd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    return attributes | (to_folder ? Attr_Directory : Attr_File);
  }
  return attributes | (type == DT_DIR ? Attr_Directory : Attr_File);
}

bool Is_Ascii(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
}

char Ascii_Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

/// Most folders hold only ASCII names; their order needs no decoding.
bool Ascii_Listed_Before(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char ua = Ascii_Upper(a[i]), ub = Ascii_Upper(b[i]);
    if (ua != ub) return ua < ub;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

void Sort_AsListed(std::vector<FindEntry>& entries) {
  if (std::all_of(entries.begin(), entries.end(), [](const FindEntry& e) { return Is_Ascii(e.Name); })) {
    std::sort(entries.begin(), entries.end(),
              [](const FindEntry& a, const FindEntry& b) { return Ascii_Listed_Before(a.Name, b.Name); });
    return;
  }
  struct Keyed {
    std::u16string Upper;
    std::u16string Name;
    uint32_t Index;
  };
  std::vector<Keyed> keys(entries.size());
  for (uint32_t i = 0; i < entries.size(); ++i) {
    keys[i].Name = Utf8_Decode(entries[i].Name);
    keys[i].Upper = Upper_Text(keys[i].Name);
    keys[i].Index = i;
  }
  std::sort(keys.begin(), keys.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.Upper != b.Upper) return a.Upper < b.Upper;
    if (a.Name != b.Name) return a.Name < b.Name;
    return entries[a.Index].Name < entries[b.Index].Name;  // names that decode alike
  });
  std::vector<FindEntry> sorted;
  sorted.reserve(entries.size());
  for (const Keyed& k : keys) sorted.push_back(std::move(entries[k.Index]));
  entries = std::move(sorted);
}

}  // namespace

bool Find_Files(const std::string& folder, const std::string& pattern,
                std::vector<FindEntry>& entries) {
  entries.clear();
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  const int dir_fd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    if (!Matches(entry->d_name, pattern)) continue;
    entries.push_back({Attributes_Of(dir_fd, entry), entry->d_name});
  }
  closedir(dir);
  Sort_AsListed(entries);
  return !entries.empty();
}

int32_t File_Attributes(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return -1;
  uint32_t attributes = S_ISDIR(st.st_mode) ? Attr_Directory : Attr_File;
  struct stat link;
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) attributes |= Attr_Link;
  return static_cast<int32_t>(attributes);
}

bool Folder_Identity(const std::string& path, FolderIdentity& identity) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return true;
}
