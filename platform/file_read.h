#pragma once
#include <cstddef>
#include <cstdint>

/// Reads up to count bytes of the open file fd from byte offset pos into
/// buffer, leaving fd's offset alone. Returns the number of bytes read (fewer
/// at the end of the file), or -1 (errno set) when a read fails; a read that
/// is interrupted, or told to try again, is tried again a few times first.
int64_t Read_FdBytes(int fd, int64_t pos, uint8_t* buffer, size_t count);

/// After a read of the open file fd ended before the bytes a measure of
/// size promised: true when the file has shrunk since, so that it holds
/// them no more; false when it still claims them and the read itself fell
/// short (a share that answers with nothing), which is a failure.
bool File_Shrank(int fd, int64_t size);
