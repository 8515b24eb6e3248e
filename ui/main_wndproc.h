#pragma once
#include <cstdint>

#include "platform/desktop/window_proc.h"

// The main window's procedure taken over, to follow activation changes.

/// The main window's own procedure, behind Main_WndProc while it is in front.
extern WindowProc PrevMainWndProc;

/// In front of the main window's procedure: dims or lights the window as it
/// loses or gains activation, then hands the message on.
int32_t Main_WndProc(int32_t window, uint32_t msg, int32_t wparam, int32_t lparam);

/// Unload of the main window: puts its own procedure back, so that ours
/// does not outlive a window that goes without Shut_Down.
void Restore_Main_WndProc();
