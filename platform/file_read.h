#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

/// The length in bytes of the file at path when it is a regular file
/// (following links); -1 when it is missing, unreadable, a folder, a FIFO,
/// a socket or a device, none of which may ever be opened as a file.
int64_t Regular_FileLength(const std::string& path);

/// Opens the file at path, reads up to count bytes from byte offset pos into
/// buffer and closes it. Returns the number of bytes read (fewer at the end
/// of the file), or -1 when the file cannot be opened or read. Never blocks,
/// even if the path has become a FIFO since it was measured.
int64_t Read_FileBytes(const std::string& path, int64_t pos, uint8_t* buffer, size_t count);
