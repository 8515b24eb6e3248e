#pragma once
#include <string>

// The whole factor by which the windows are shown on a dense screen. The
// skin is pixel art: each of its pixels becomes an N x N block on the screen
// and nothing is smoothed, so a factor between two whole numbers is taken
// down to the lower one. Everything the program itself reckons with (hit
// regions, control places, twips) stays in skin pixels; only the platform's
// windows and controls turn them into screen pixels.

/// What the desktop asks for, decided in this order: QT_SCALE_FACTOR when it
/// holds a number, else GDK_SCALE when it holds one, else the Xft.dpi line of
/// the X resources over 96; each taken down to a whole number, 1 at least and
/// 8 at most. 1 when none says anything. Null pointers stand for unset variables.
int Whole_Scale(const char* qt_scale_factor, const char* gdk_scale, const std::string& x_resources);

/// The factor the windows are shown at: 1 until Set_Display_Scale. For the
/// interface thread only.
int Display_Scale();

/// Sets the factor, before any window is created.
void Set_Display_Scale(int factor);
