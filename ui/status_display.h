#pragma once
#include <string>

#include "platform/desktop/surface.h"

// The typewriter panel: status lines are typed onto a hidden canvas, which
// the main window's composition ANDs over its green panel.

/// The status canvas, 257 x 177; its top-left 254 x 70 pixels are shown.
extern SurfaceId TextBuf;

/// Creates the empty canvas (with the main window).
void Create_TextBuf();

/// Releases the canvas (with the main window).
void Free_TextBuf();

/// Empties the canvas; the panel shows it at the next composition.
void Clear_Text();

/// Types the shown text of a line (trimmed, cut at a NUL) at canvas pixel
/// (x, y), one more character every 25 ms; returns when the line stands.
void Type_Text(const std::u16string& text, int x, int y);

/// Pauses ms milliseconds while window events go on being handled; returns
/// at once for ms <= 0.
void Wait_Ms(int ms);

/// Points the list job's progress reports at this panel and the sound cue.
void Use_Status_Panel();
