#include "platform/file_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <numeric>
#include <string_view>

#include "platform/unicode_case.h"
#include "platform/utf8.h"

namespace {

/// The entry's type as the listing gives it, measured where the file system
/// leaves it unknown.
unsigned char Type_Of(int dir_fd, const dirent* entry) {
  struct stat st;
  if (entry->d_type != DT_UNKNOWN) return entry->d_type;
  if (fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
  return IFTODT(st.st_mode);
}

FindEntry Entry_Of(int dir_fd, const dirent* entry) {
  uint32_t attributes = entry->d_name[0] == '.' ? Attr_Hidden : 0;
  const unsigned char type = Type_Of(dir_fd, entry);
  if (type == DT_LNK) {
    attributes |= Attr_Link;
    // A link counts as what it leads to; a dangling one as a file.
    struct stat st;
    const bool to_folder = fstatat(dir_fd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    return {attributes | (to_folder ? Attr_Directory : Attr_File), entry->d_name};
  }
  return {attributes | (type == DT_DIR ? Attr_Directory : Attr_File), entry->d_name, type == DT_REG};
}

bool Is_Ascii(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
}

char Ascii_Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

/// Most folders hold only ASCII names; their order needs no decoding.
bool Ascii_Listed_Before(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;  // names of one folder often begin alike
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

/// Whether name matches one pattern: "*.*", or "*.ext" in any case.
bool Matches_One(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  const std::string_view suffix = pattern.substr(1);  // "*.mp3" -> ".mp3"
  if (name.size() < suffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    return lower(a) == lower(b);
  });
}

}  // namespace

bool Name_Matches(std::string_view name, std::string_view pattern) {
  for (size_t start = 0; start < pattern.size();) {
    const size_t end = std::min(pattern.find(';', start), pattern.size());
    if (Matches_One(name, pattern.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

bool Find_Files(int folder_fd, const std::string& pattern, std::vector<FindEntry>& entries) {
  entries.clear();
  // A descriptor of its own: a listing moves the position of the one it reads.
  const int fd = openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (!dir) {
    const int error = errno;
    if (fd >= 0) close(fd);
    errno = error;
    return false;
  }
  errno = 0;
  while (const dirent* entry = readdir(dir)) {
    if (Name_Matches(entry->d_name, pattern)) entries.push_back(Entry_Of(fd, entry));
    errno = 0;
  }
  const int error = errno;  // 0 at the end of the listing, set when reading it failed
  closedir(dir);
  if (error != 0) {
    entries.clear();
    errno = error;
    return false;
  }
  Sort_AsListed(entries);
  return true;
}
