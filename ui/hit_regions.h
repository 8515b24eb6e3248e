#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "list/flag.h"

// The areas of the skins that act like buttons, and where the pointer was
// last seen over either window. Every hit test uses that recorded position.

/// A rectangle of window pixels; all four sides belong to it.
struct HitRect {
  int32_t Left;    ///< first column inside
  int32_t Top;     ///< first row inside
  int32_t Right;   ///< last column inside
  int32_t Bottom;  ///< last row inside
};

// Main window.
extern HitRect MainTitleRect;  ///< title strip: a press drags the window
extern HitRect GoRect;
extern HitRect OptionMenuRect;
extern HitRect AboutMenuRect;
extern HitRect QuitMenuRect;
// Option window.
extern HitRect OptionTitleRect;  ///< title strip: a press drags the window
extern HitRect ExportToggleRect;
extern HitRect SubdirToggleRect;
extern HitRect CloseRect;
/// The five layout lines; the index is the OutputFormat the line chooses.
extern std::array<HitRect, 5> FormatRects;

/// Last pointer position reported by a move over either window, in pixels
/// of that window; both start at 0.
extern std::atomic<int16_t> PointerX;
extern std::atomic<int16_t> PointerY;

/// True when (x, y) lies in r, borders included; else False.
Flag In_Rect(int16_t x, int16_t y, const HitRect& r);

/// Gives every named rectangle its place; run once at start-up.
void Define_HitRects();

/// MouseMove of either window: records the position, rounded half to even.
void Record_Pointer(int16_t button, int16_t shift, double x, double y);

