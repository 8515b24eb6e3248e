#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Folder listings with the attribute word the list job tests.

constexpr uint32_t Attr_Hidden = 0x02;     ///< the name starts with "."
constexpr uint32_t Attr_Directory = 0x10;  ///< a folder, or a link to one
constexpr uint32_t Attr_File = 0x20;       ///< anything that is not a folder
constexpr uint32_t Attr_Link = 0x400;      ///< a symbolic link

struct FindEntry {
  uint32_t Attributes;  ///< Attr_* bits
  std::string Name;     ///< the real name, byte for byte as the folder holds it
  /// The folder listed the entry as a regular file: neither a link nor a
  /// FIFO, socket or device, as far as the listing can tell.
  bool Regular = false;
};

/// The entries of the open folder folder_fd whose names match pattern: "*.*"
/// matches every name, "*.ext" every name ending in ".ext" in any case, and
/// patterns joined by ";" ("*.mp3;*.flac") a name any of them matches. The
/// entries come sorted as an NTFS volume lists them: by name upper-cased
/// character by character, ties by the exact name, so a folder always gives
/// the same list. The listing is closed before this returns. False, with
/// errno set and no entries, when the folder cannot be listed; true with no
/// entries when nothing matches.
bool Find_Files(int folder_fd, const std::string& pattern, std::vector<FindEntry>& entries);

/// True when name matches pattern as Find_Files matches it.
bool Name_Matches(std::string_view name, std::string_view pattern);
