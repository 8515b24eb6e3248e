#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The folders a walk found, each as the folder it lies in and its own name,
// so a tree of any depth takes room in proportion to its folders, not to the
// lengths of their paths. A whole path is built only where one is shown.

struct FolderNode {
  uint32_t Parent;   ///< the entry of the folder it lies in; the root's is 0, itself
  std::string Name;  ///< its real name inside that folder; the root's: the path given, ending in "/"
};

/// Entry 0 is the root; every other entry comes after its parent.
using FolderTree = std::vector<FolderNode>;

/// The whole path of entry: the root as given followed by the names down to
/// it, each ending in "/".
std::string Folder_Path(const FolderTree& tree, size_t entry);

/// Whether entry is outer or lies somewhere inside it.
bool Folder_Within(const FolderTree& tree, size_t entry, size_t outer);
