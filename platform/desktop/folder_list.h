#pragma once
#include <string>

#include "platform/desktop/control.h"

// Folder lists: the folders above a current folder and those directly below
// it, one per line. Opening a line (double click, or Enter) makes that folder
// the current one. Paths are file-system bytes; a list's path has no trailing
// "/" except at the root.

/// What a folder list reports; either member may be null.
struct FolderListEvents {
  void (*Change)();  ///< its path changed, by the user or by the program
  void (*Scroll)();  ///< its scroll bar moved
};

/// A folder list in window showing path, also when path cannot be read (the
/// root when path is empty).
ControlId Create_Folder_List(WindowId window, const std::string& path, FolderListEvents events);

/// The current folder; empty for an unknown control.
std::string Folder_List_Path(ControlId list);

/// Makes path (absolute) the current folder and raises Change if it differs.
/// False, with nothing changed, when the folder answers that it cannot be
/// listed. Its subfolders are read on a thread of their own: a folder that
/// has not answered within a quarter of a second shows as not answering,
/// and its subfolders show once it answers.
bool Set_Folder_List_Path(ControlId list, const std::string& path);

/// Shows the current folder of the drive whose mount point is drive: the
/// folder this list last showed on that volume, its root the first time.
/// False, with nothing changed, when that folder cannot be listed.
bool Set_Folder_List_Drive(ControlId list, const std::string& drive);
