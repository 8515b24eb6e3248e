#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

/// Reads up to count bytes of the open file fd from byte offset pos into
/// buffer, leaving fd's offset alone. Returns the number of bytes read (fewer
/// at the end of the file), or -1 (errno set) when a read fails; a read that
/// is interrupted, or told to try again, is tried again a few times first.
int64_t Read_FdBytes(int fd, int64_t pos, uint8_t* buffer, size_t count);

/// Reads count bytes at pos of the open file fd, which a measure found length
/// bytes long, as Read_FdBytes does: the bytes read, fewer only where the
/// file has shrunk since; -1, with reason, when the read fails, or falls
/// short while the file still claims the bytes (a share that answers with
/// nothing).
int64_t Read_Measured(int fd, int64_t length, int64_t pos, uint8_t* buffer, size_t count, std::string& reason);

/// After a read of the open file fd ended before the bytes a measure of
/// size promised: true when the file has shrunk since, so that it holds
/// them no more; false when it still claims them and the read itself fell
/// short (a share that answers with nothing), which is a failure.
bool File_Shrank(int fd, int64_t size);
