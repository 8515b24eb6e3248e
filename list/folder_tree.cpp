/*
 * Builds a folder's whole path from its chain of parents, and tells whether one folder lies inside
 * another, by walking Parent links up to the root.
 */
#include "list/folder_tree.h"

#include <algorithm>

std::string Folder_Path(const FolderTree& tree, size_t entry) {
  // Measured first, then filled from the end, so a deep path is made once.
  size_t size = tree[0].Name.size();
  // The +1 leaves room for the "/" after each name. Example: a root "m/" with a child "x" gives 2
  // + 2 = 4.
  for (size_t at = entry; at != 0; at = tree[at].Parent) size += tree[at].Name.size() + 1;
  // Every "/" is already in place, so only the names are copied. For the example, "x" lands at
  // offset 2, then "m/" at 0, giving "m/x/".
  std::string path(size, '/');
  for (size_t at = entry; at != 0; at = tree[at].Parent) {
    size -= tree[at].Name.size() + 1;
    std::copy(tree[at].Name.begin(), tree[at].Name.end(), path.begin() + static_cast<long>(size));
  }
  std::copy(tree[0].Name.begin(), tree[0].Name.end(), path.begin());
  return path;
}

bool Folder_Within(const FolderTree& tree, size_t entry, size_t outer) {
  for (; entry != outer; entry = tree[entry].Parent) {
    // Reaching the root without meeting outer means entry lies outside it. An outer of 0 is met
    // first, so it holds every entry.
    if (entry == 0) return false;
  }
  return true;
}
