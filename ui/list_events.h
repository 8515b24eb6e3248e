#pragma once

// The events of the option window's lists.

/// Change and Scroll of either folder list: a sound cue, nothing else.
void Dir_Change();
void Dir_Scroll();

/// Change of MP3_Drive: points MP3_Dir at the chosen drive, or tells the
/// user that the drive is not ready and goes back to MP3_Dir's drive.
void MP3_Drive_Change();

/// Change of List_Drive, likewise with List_Dir.
void List_Drive_Change();
