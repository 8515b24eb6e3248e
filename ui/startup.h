#pragma once
#include <cstdint>

#include "platform/desktop/window_proc.h"

/// The main window's own procedure, behind Main_WndProc while it is in front.
extern WindowProc PrevMainWndProc;
/// The periodic redraw timer; 0 when none runs.
extern int32_t TimerId;

/// Creates, places and shows the windows, starts the redraw, takes over the
/// selection colours and the list job's status reports. Runs once, first.
void Start_Up();

/// Undoes Start_Up in reverse and destroys the windows; the event loop then ends.
void Shut_Down();

/// In front of the main window's procedure: follows activation changes.
int32_t Main_WndProc(int32_t window, uint32_t msg, int32_t wparam, int32_t lparam);

/// The periodic timer's tick: composes the main window.
void Tick_Redraw();
