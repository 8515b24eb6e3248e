#pragma once
#include <string>

#include "platform/desktop/control.h"

// Drive lists: a drop-down of the mounted volumes (platform/desktop/volumes.h), each
// shown as its mount point. The list is read again whenever it drops down.

/// A drive list in window showing the drive that holds path. change (may be
/// null) runs whenever the drive changes, by the user or by the program.
ControlId Create_Drive_List(WindowId window, const std::string& path, void (*change)());

/// The drive shown: its mount point; empty for an unknown control.
std::string Drive_List_Drive(ControlId list);

/// Shows the drive that holds path (a mount point stands for itself) and
/// raises Change if that is another drive than before.
void Set_Drive_List_Drive(ControlId list, const std::string& path);
