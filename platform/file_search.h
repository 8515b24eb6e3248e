#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Folder listings with the attribute word the list job tests.

constexpr uint32_t Attr_Hidden = 0x02;     ///< the name starts with "."
constexpr uint32_t Attr_Directory = 0x10;  ///< a folder, or a link to one
constexpr uint32_t Attr_File = 0x20;       ///< anything that is not a folder
constexpr uint32_t Attr_Link = 0x400;      ///< a symbolic link

struct FindEntry {
  uint32_t Attributes;  ///< Attr_* bits
  std::string Name;     ///< the real name, byte for byte as the folder holds it
};

/// The entries of folder whose names match pattern: "*.*" matches every name,
/// "*.ext" every name ending in ".ext" in any case. The entries come sorted
/// as an NTFS volume lists them: by name upper-cased character by character,
/// ties by the exact name, so a folder always gives the same list. The
/// listing is closed before this returns. False, with no entries, when the
/// folder cannot be listed or nothing matches.
bool Find_Files(const std::string& folder, const std::string& pattern,
                std::vector<FindEntry>& entries);

/// The attribute word of the file or folder at path (links followed, the
/// link bit kept); -1 when it cannot be read.
int32_t File_Attributes(const std::string& path);

/// What tells two folders apart whatever path leads to them.
struct FolderIdentity {
  uint64_t Device;
  uint64_t Inode;
  friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

/// The identity of the folder at path (links followed); false when unreadable.
bool Folder_Identity(const std::string& path, FolderIdentity& identity);
