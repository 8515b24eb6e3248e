#pragma once
#include <cstdint>

// The main window's pointer events; every hit test uses the position the
// last MouseMove recorded.

/// MouseDown: a press on the title strip drags the window.
void Main_MouseDown(int16_t button, int16_t shift, double x, double y);

/// MouseUp: closes the about panel, or acts on the menu entry or go button
/// under the pointer.
void Main_MouseUp(int16_t button, int16_t shift, double x, double y);

/// What the about entry does: shows the about panel with the cue.
void Show_About();

/// What the quit entry does: stops a job that waits on reads, plays the cue,
/// shrinks the main window away and shuts down.
void Quit_Program();
