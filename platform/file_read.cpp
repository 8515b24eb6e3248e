#include "platform/file_read.h"

#include <errno.h>
#include <unistd.h>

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
