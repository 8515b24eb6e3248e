#pragma once
#include <cstdint>

// Timers whose ticks arrive on the interface thread, between window events.

/// Calls tick every interval_ms milliseconds while events are handled.
/// Returns the timer's id (never 0).
int32_t Start_Interface_Timer(int interval_ms, void (*tick)());

/// Stops the timer; unknown ids are ignored.
void Stop_Interface_Timer(int32_t id);
