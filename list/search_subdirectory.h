#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// Fills folderList with root (entry 0, as given; it ends in "/") and every
/// folder below it, depth first, each folder before the folders inside it and
/// siblings in listing order; each entry is a full path ending in "/".
/// Returns the number of folders below root, or -1 (folderList then holds one
/// empty text) when root's attributes cannot be read. Leaves root as the
/// current folder. Links to folders are followed, but a folder already walked
/// (the same device and inode) is neither listed nor walked again.
int32_t SubDir_Search(const std::string& root, std::vector<std::string>& folderList);

/// Appends every folder below path (no trailing "/") to folderList, depth first.
void SubDir_Recurse(const std::string& path, std::vector<std::string>& folderList);
