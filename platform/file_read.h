#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

/// Measures the file at path, following links: length is its length in bytes
/// when it is a regular file, and -1 when it is a folder, a FIFO, a socket, a
/// device or a link that leads nowhere, none of which may ever be opened as a
/// file. False, with errno set, when it cannot be measured (it has vanished,
/// or may not be read).
bool Regular_FileLength(const std::string& path, int64_t& length);

/// Opens the file at path for reading without blocking (even if it has
/// become a FIFO since it was measured); -1, errno set, when it cannot be.
int Open_ForReading(const std::string& path);

/// Reads up to count bytes of the open file fd from byte offset pos into
/// buffer, leaving fd's offset alone. Returns the number of bytes read (fewer
/// at the end of the file), or -1 (errno set) when a read fails.
int64_t Read_FdBytes(int fd, int64_t pos, uint8_t* buffer, size_t count);

/// Opens the file at path, reads up to count bytes from byte offset pos into
/// buffer and closes it. Returns the number of bytes read (fewer at the end
/// of the file), or -1 when the file cannot be opened or read. Never blocks,
/// even if the path has become a FIFO since it was measured.
int64_t Read_FileBytes(const std::string& path, int64_t pos, uint8_t* buffer, size_t count);
