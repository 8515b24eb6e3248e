#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The open folders from a root down to the folder being walked. Each folder
// is opened by its name inside its parent, never by its whole path, so a tree
// of any depth can be walked whatever the system's path limit. Only a few
// levels stay open at a time, the deepest ones; a closed level is opened
// again, and must still be the same folder: on the way back up by ".." from
// the level below it, else by name from the root down.

/// One level of the chain.
struct FolderLevel {
  std::string Name;  ///< its real name inside the level above (the root: the path given)
  uint64_t Device;   ///< with Inode: which folder it is, whatever path leads to it
  uint64_t Inode;
  int Fd;            ///< open descriptor, -1 while closed to save descriptors
};

struct FolderChain {
  std::vector<FolderLevel> Levels;  ///< the root first
  size_t Budget = 0;                ///< how many levels below the root may stay open
  /// The levels from this one down to the deepest are open, those above it
  /// closed, but for the root, which always is. Levels.size(): none below
  /// the root is open.
  size_t FirstOpen = 1;
};

/// The most descriptors a chain holds at once, a listing of its deepest
/// level included, under the process's limit now.
size_t Chain_Descriptors();

/// Makes the folder at root (a path) the chain's only level. False, with
/// errno set and the chain empty, when it cannot be opened as a folder.
bool Chain_Start(FolderChain& chain, const std::string& root);

/// Opens the folder name inside the deepest level (a link to a folder is
/// followed) and makes it the deepest. False, with errno set and the chain
/// unchanged, when it cannot be opened as a folder.
bool Chain_Enter(FolderChain& chain, const std::string& name);

/// Drops the deepest level. A level above it that was closed is opened again
/// by ".." from it, when that leads back to the same folder (not so above a
/// link), so that climbing back up costs what coming down did.
void Chain_Leave(FolderChain& chain);

/// The descriptor of the deepest level, opened again if it was closed; -1,
/// with errno set, when it cannot be opened again as the same folder.
int Chain_Folder(FolderChain& chain);

/// Closes every level and empties the chain.
void Chain_Close(FolderChain& chain);
