#pragma once
#include <cstdint>

// A periodic timer on a thread of its own, for work that must go on while
// the interface thread is blocked.

/// Calls tick every period_ms milliseconds on the timer's own thread, the
/// first time period_ms from now. Returns the timer's id (never 0).
int32_t Start_Periodic_Timer(int period_ms, void (*tick)());

/// Stops the timer; when it returns, no tick of it is running or will run.
/// Unknown ids are ignored.
void Stop_Periodic_Timer(int32_t id);
