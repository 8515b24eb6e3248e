#pragma once
#include <cstddef>
#include <cstdint>

/// Reads up to count bytes of the open file fd from byte offset pos into
/// buffer, leaving fd's offset alone. Returns the number of bytes read (fewer
/// at the end of the file), or -1 (errno set) when a read fails.
int64_t Read_FdBytes(int fd, int64_t pos, uint8_t* buffer, size_t count);
