#pragma once
#include <array>
#include <string>

#include "platform/desktop/control.h"

// The controls of the option window and their events: two folder lists,
// each with its drive list, and the black boxes that mask the lists' edges
// and drop-down buttons so that they sit in the skin without a frame.

extern ControlId MP3_Dir;     ///< the MP3 folder
extern ControlId List_Dir;    ///< the list folder
extern ControlId MP3_Drive;   ///< the drive of MP3_Dir
extern ControlId List_Drive;  ///< the drive of List_Dir
extern std::array<ControlId, 6> Blank;

/// Creates the controls on MP3_Option, both folder lists on the current folder.
void Load_Option_Controls();

/// Gives each control its place; the boxes go last, over the lists' edges.
void Place_Option_Controls();

/// Forgets the controls (they go with their window).
void Unload_Option_Controls();

/// The folder a folder list shows, as the settings keep folders: ending in
/// "/" (the root stays a single "/").
std::string Folder_Setting(ControlId folder_list);
