#include "platform/file_read.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

/// How often a read the system interrupts, or asks to try again, is tried
/// again before it counts as failed: a share may answer so for ever.
constexpr int Retries = 8;

}  // namespace

int64_t Read_FdBytes(int fd, int64_t pos, uint8_t* buffer, size_t count) {
  size_t got = 0;
  int retries = 0;
  while (got < count) {
    const ssize_t n = pread(fd, buffer + got, count - got, pos + static_cast<int64_t>(got));
    if (n < 0 && (errno == EINTR || errno == EAGAIN) && ++retries <= Retries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(retries));
      continue;
    }
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
    retries = 0;
  }
  return static_cast<int64_t>(got);
}

int64_t Read_Measured(int fd, int64_t length, int64_t pos, uint8_t* buffer, size_t count, std::string& reason) {
  const int64_t got = Read_FdBytes(fd, pos, buffer, count);
  if (got < 0) {
    reason = std::strerror(errno);
    return -1;
  }
  if (static_cast<size_t>(got) == count || File_Shrank(fd, length)) return got;
  reason = std::strerror(EIO);
  return -1;
}

bool File_Shrank(int fd, int64_t size) {
  struct stat st;
  return fstat(fd, &st) == 0 && st.st_size < size;
}
