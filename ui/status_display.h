#pragma once
#include <string>

#include "list/status_sink.h"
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

/// Types one line of the status table where the table puts it: after its
/// pause (none on an empty panel), on a cleared panel when it says so, in its row (or the row below
/// the line typed last), then asks for the sound cue when it has one.
/// pause_ms stands in for the table's pauses.
void Show_StatusLine(StatusLine line, int32_t count, int pause_ms = StatusPauseMs);

/// A list job's sink that shows its lines on this panel and handles window
/// events while the job waits.
StatusSink Status_Panel();
