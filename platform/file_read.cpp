#include "platform/file_read.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool Regular_FileLength(const std::string& path, int64_t& length) {
  length = -1;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    const int error = errno;
    if (error == ENOENT && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return true;
    errno = error;
    return false;
  }
  if (S_ISREG(st.st_mode)) length = st.st_size;
  return true;
}

int Open_ForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

int64_t Read_FdBytes(int fd, int64_t pos, uint8_t* buffer, size_t count) {
  size_t got = 0;
  while (got < count) {
    const ssize_t n = pread(fd, buffer + got, count - got, pos + static_cast<int64_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(got);
}

int64_t Read_FileBytes(const std::string& path, int64_t pos, uint8_t* buffer, size_t count) {
  const int fd = Open_ForReading(path);
  if (fd < 0) return -1;
  const int64_t got = Read_FdBytes(fd, pos, buffer, count);
  const int error = errno;
  close(fd);
  errno = error;
  return got;
}
