#pragma once
#include <string>

// The windowing toolkit as a whole: connecting to the display, running and
// quitting the event loop, and the two kinds of pause the program makes.

/// Connects to the display with one picture pixel per screen pixel. False,
/// with the reason, when there is no display to use.
bool Open_Toolkit(int& argc, char** argv, std::string& reason);

/// Releases the toolkit; windows still alive are destroyed first.
void Close_Toolkit();

/// Runs window events until Quit_Events; returns 0.
int Run_Events();

/// Makes Run_Events return once the current event has been handled; does
/// nothing when no event loop runs.
void Quit_Events();

/// Handles the window events that are pending, once, without waiting.
void Process_Events();

/// Pauses ms milliseconds while window events go on being handled, without
/// spinning; returns at once, handling nothing, when ms <= 0.
void Wait_Events(int ms);

/// Blocks the calling thread for ms milliseconds; no event is handled meanwhile.
void Sleep_Ms(int ms);

/// Gives every window of the program the icon in that picture file or
/// resource; nothing changes when it cannot be read.
void Set_Program_Icon(const std::string& path);
