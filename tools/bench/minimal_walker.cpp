/*
 * Catalogues the MP3 files below a root folder. Walk gathers each file's name and last 128 bytes
 * into WalkedFile records, Write_MinimalList sorts them by the Artist field and prints one
 * CRLF-ended line each, and Minimal_Walk runs the two in that order.
 */
#include "tools/bench/minimal_walker.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "list/tag_records.h"

namespace {

// Subfolders are gathered and walked only after closedir, so one directory stream is open at a
// time at any depth.
void Walk(const std::string& folder, std::vector<WalkedFile>& records) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> folders;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    if (e->d_type == DT_DIR) folders.push_back(folder + "/" + e->d_name);
    else if (Is_Mp3(e->d_name)) {
      const std::string path = folder + "/" + e->d_name;
      const int fd = open(path.c_str(), O_RDONLY);
      struct stat st;
      if (fd < 0) continue;
      // Files shorter than 128 bytes, and short reads, are left out of records.
      if (fstat(fd, &st) == 0 && st.st_size >= 128) {
        WalkedFile r;
        r.Name = e->d_name;
        // Reads the tail: a 300-byte file gives bytes 172 to 299.
        if (pread(fd, r.Tag, 128, st.st_size - 128) == 128) records.push_back(std::move(r));
      }
      close(fd);
    }
  }
  closedir(dir);
  for (const std::string& f : folders) Walk(f, records);
}

// Points into Tag at the field's offset; the bytes need not end in a NUL.
const char* At(const WalkedFile& file, TagField field) { return file.Tag + field.Offset; }

}  // namespace

bool Is_Mp3(const char* name) {
  const size_t n = std::strlen(name);
  // "a.MP3" (length 5) compares ".MP3" without case; ".mp3" alone passes with n = 4.
  return n >= 4 && strcasecmp(name + n - 4, ".mp3") == 0;
}

int64_t Write_MinimalList(std::vector<WalkedFile>& files, const std::string& list_path) {
  std::sort(files.begin(), files.end(), [](const WalkedFile& a, const WalkedFile& b) {
    // Raw byte order over Artist.Width, not locale order; untagged tails sort by whatever bytes
    // they hold, and equal artists may come out in any order.
    return std::memcmp(At(a, Artist), At(b, Artist), Artist.Width) < 0;
  });
  FILE* out = std::fopen(list_path.c_str(), "w");
  if (!out) return -1;
  for (const WalkedFile& r : files) {
    // Without "TAG" the file name is printed instead; each "%.30s" stops at 30 bytes or the first
    // NUL.
    if (std::memcmp(At(r, Id), "TAG", Id.Width) == 0)
      std::fprintf(out, "%.30s / %.30s / %.30s\r\n", At(r, Artist), At(r, Title), At(r, Comment));
    else
      std::fprintf(out, "%s\r\n", r.Name.c_str());
  }
  std::fclose(out);
  // Counts every file read, tagged or not.
  return static_cast<int64_t>(files.size());
}

int64_t Minimal_Walk(const std::string& root, const std::string& list_path) {
  std::vector<WalkedFile> records;
  Walk(root, records);
  return Write_MinimalList(records, list_path);
}
