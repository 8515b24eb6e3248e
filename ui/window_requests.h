#pragma once
#include <cstdint>

// What the windows do when asked by the keyboard or the window manager
// rather than by the pointer: a close request and the Escape key act like
// the skin's own ways out.

/// The window manager asks the main window to close: like the quit entry,
/// when the quit entry could act (no line being typed, the option window
/// not open). The window need not be active: a taskbar's close comes from
/// elsewhere.
void Main_CloseRequest();

/// Escape on the main window closes the about panel, as a click does.
void Main_KeyDown(int16_t key);

/// The window manager asks the option window to close: like its close arrow.
void Option_CloseRequest();

/// Escape on the option window: like its close arrow.
void Option_KeyDown(int16_t key);
