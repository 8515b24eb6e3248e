// A file system for the tests: shows the folder SOURCE at MOUNTPOINT, read
// only, but refuses with "Permission denied" to list any folder or open any
// file whose name begins with "denied", whoever asks (root included).
//   denying_fs SOURCE MOUNTPOINT      (stays in the foreground until unmounted)

#define FUSE_USE_VERSION 31
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

std::string Source;

std::string Real(const char* path) { return Source + path; }

bool Denied(const char* path) {
  const char* name = std::strrchr(path, '/');
  return name && std::strncmp(name + 1, "denied", 6) == 0;
}

int Get_Attributes(const char* path, struct stat* st, fuse_file_info*) {
  return lstat(Real(path).c_str(), st) == 0 ? 0 : -errno;
}

int Open_Folder(const char* path, fuse_file_info*) { return Denied(path) ? -EACCES : 0; }

int Read_Folder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
                fuse_readdir_flags) {
  DIR* dir = opendir(Real(path).c_str());
  if (!dir) return -errno;
  while (const dirent* entry = readdir(dir)) {
    struct stat st {};
    st.st_ino = entry->d_ino;
    st.st_mode = static_cast<mode_t>(entry->d_type) << 12;
    fill(buffer, entry->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0));
  }
  closedir(dir);
  return 0;
}

int Open_File(const char* path, fuse_file_info* info) {
  if (Denied(path)) return -EACCES;
  const int fd = open(Real(path).c_str(), O_RDONLY);
  if (fd < 0) return -errno;
  info->fh = static_cast<uint64_t>(fd);
  return 0;
}

int Read_File(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* info) {
  const ssize_t n = pread(static_cast<int>(info->fh), buffer, size, offset);
  return n < 0 ? -errno : static_cast<int>(n);
}

int Release_File(const char*, fuse_file_info* info) {
  close(static_cast<int>(info->fh));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Source = argv[1];
  fuse_operations operations{};
  operations.getattr = Get_Attributes;
  operations.opendir = Open_Folder;
  operations.readdir = Read_Folder;
  operations.open = Open_File;
  operations.read = Read_File;
  operations.release = Release_File;
  char* fuse_argv[] = {argv[0], argv[2], const_cast<char*>("-f"), const_cast<char*>("-s"),
                       const_cast<char*>("-o"), const_cast<char*>("ro"), nullptr};
  return fuse_main(6, fuse_argv, &operations, nullptr);
}
