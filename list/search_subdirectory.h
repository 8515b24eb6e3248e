#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "list/folder_tree.h"
#include "platform/file_search.h"

/// Takes what the walk found in one folder, entry `entry` of the folder
/// tree: folder_fd is the folder, open while the call lasts, and mp3s its
/// entries whose names match the search's pattern, in listing order (the taker may move
/// them away); or folder_fd is -1 and error says why the folder could not be
/// read. Returns false to stop the walk.
using FolderTaker = std::function<bool(size_t entry, int folder_fd, int error, std::vector<FindEntry>& mp3s)>;

/// Closes what descriptors the taker holds, when the walk finds none left.
/// Returns false when it held none.
using DescriptorRelease = std::function<bool()>;

/// Fills folders with root (entry 0, as given; it ends in "/") and every
/// folder below it, depth first, each folder before the folders inside it and
/// siblings in listing order; each entry is its parent's entry and its real
/// name (Folder_Path gives root followed by the names down to it, ending in
/// "/"). Each folder is opened by its name inside its parent and listed once;
/// the walk keeps no recursion, so its depth is bounded by memory alone.
/// Returns the number of folders below root, or -1 (folders then holds one
/// entry with an empty name, reason says why) when root cannot be read as a
/// folder. Leaves root as the current folder. Links to folders are followed,
/// but a folder already walked (the same device and inode) is neither listed
/// nor walked again. A folder below root that cannot be read is still
/// listed. Each folder goes to take, when given, as soon as it is listed (or
/// found unreadable) and before any folder inside it is walked, on the
/// calling thread. When take asks to stop, the walk ends there and the
/// folders found so far count. Where no descriptor is left, the walk asks
/// release, when given, to close some, or waits a moment for one, and tries
/// again: it names no folder unreadable for want of descriptors unless none
/// comes for seconds.
/// The names handed to the taker are those that match pattern, as Find_Files
/// matches it.
int32_t SubDir_Search(const std::string& root, FolderTree& folders, std::string& reason,
                      const FolderTaker& take = nullptr, const DescriptorRelease& release = nullptr,
                      const std::string& pattern = "*.mp3");
