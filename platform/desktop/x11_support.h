#pragma once
// The few X11 requests Qt has no call for. Each does nothing (or answers
// "unknown") when the program does not run on X.
#include <string>

class QWidget;

/// True when an X display can be opened with the DISPLAY of the environment.
bool X11_Display_Reachable();

/// The X resources the desktop has set on the display (as xrdb keeps them),
/// one "name:\tvalue" a line; empty when none are set (or not on X).
std::string X11_Resources();

/// Keeps the window off the taskbar and the pager. Call before it is shown.
void X11_Skip_Taskbar(QWidget* widget);

/// 1 while a pointer button is down, 0 when none is, -1 when unknown.
int X11_Pointer_Button_Down();

/// 1 when the input focus is on the widget's window, 0 when it is elsewhere,
/// -1 when unknown.
int X11_Has_Focus(QWidget* widget);

/// True when a window manager runs on the display (it has announced itself
/// on the root window); false when none does or the program is not on X.
bool X11_Window_Manager_Running();

/// Hands the window to the window manager to be moved with the pointer, as a
/// press on a title bar does; (root_x, root_y) is where on the screen the
/// button went down. False when no window manager takes such moves (or not
/// on X).
bool X11_Start_Move(QWidget* widget, int root_x, int root_y);

/// Where the widget's window really stands on the screen, as the display
/// says: the toolkit's own idea is wrong until the window manager's
/// placement has come back to it. False when unknown (not on X).
bool X11_Screen_Origin(QWidget* widget, int& x, int& y);

/// Sends buffered requests to the display now, so that a window moved while
/// the interface thread sleeps still moves on screen.
void X11_Flush();
