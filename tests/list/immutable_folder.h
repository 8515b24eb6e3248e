#pragma once
// A folder that takes no new file, even from root: the way the tests reach a
// list written in place.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

/// Sets or clears the immutable flag of a folder: then not even root can
/// create a file in it, while the files already there stay writable. False
/// where the file system has no such flag.
inline bool Set_Immutable(const std::string& folder, bool on) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

/// The folder immutable for the object's life (Made says whether it could
/// be), so a failed check never leaves a folder its test cannot remove.
struct ImmutableFolder {
  explicit ImmutableFolder(std::string folder) : Folder(std::move(folder)), Made(Set_Immutable(Folder, true)) {}
  ~ImmutableFolder() {
    if (Made) Set_Immutable(Folder, false);
  }
  ImmutableFolder(const ImmutableFolder&) = delete;
  ImmutableFolder& operator=(const ImmutableFolder&) = delete;
  std::string Folder;
  bool Made;
};
