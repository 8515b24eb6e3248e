#pragma once
// The few X11 requests Qt has no call for. Each does nothing (or answers
// "unknown") when the program does not run on X.
class QWidget;

/// True when an X display can be opened with the DISPLAY of the environment.
bool X11_Display_Reachable();

/// Keeps the window off the taskbar and the pager. Call before it is shown.
void X11_Skip_Taskbar(QWidget* widget);

/// 1 while a pointer button is down, 0 when none is, -1 when unknown.
int X11_Pointer_Button_Down();

/// 1 when the input focus is on the widget's window, 0 when it is elsewhere,
/// -1 when unknown.
int X11_Has_Focus(QWidget* widget);

/// Sends buffered requests to the display now, so that a window moved while
/// the interface thread sleeps still moves on screen.
void X11_Flush();
