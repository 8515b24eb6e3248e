#pragma once
#include <cstdint>

#include "platform/desktop/window.h"

// Controls: the toolkit's own widgets inside a window (folder lists, drive
// lists, solid boxes). They are addressed by id, like windows, and go with
// their window when it is destroyed. A control created later lies above the
// ones created before it.

/// A control; 0 means none.
using ControlId = int16_t;

/// Moves and sizes the control, in pixels of its window's image; a height of
/// 0 or less gives it its own height (a drive list's follows from its font),
/// taken up to whole image pixels.
void Place_Control(ControlId control, int left, int top, int width, int height);

/// The control's height in pixels; 0 for an unknown control.
int Control_Height(ControlId control);

/// The control's top row in its window; 0 for an unknown control.
int Control_Top(ControlId control);

/// Ground and text colours (0xRRGGBB) of a control, a drive list's
/// drop-down included; a box takes the ground colour only.
void Set_Control_Colors(ControlId control, uint32_t ground, uint32_t text);
