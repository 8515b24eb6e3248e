#pragma once
#include <cstdint>

// The option window's pointer events; every hit test uses the position the
// last MouseMove recorded.

/// MouseDown: a press on the title strip drags the window.
void Option_MouseDown(int16_t button, int16_t shift, double x, double y);

/// MouseUp: flips a toggle, chooses a layout, or stores both folders and
/// shrinks the window away; then redraws.
void Option_MouseUp(int16_t button, int16_t shift, double x, double y);

/// What the close arrow does: stores both folders, shrinks the window away
/// and hides it, which ends the main window's modal show.
void Close_Option();
