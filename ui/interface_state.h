#pragma once
#include <atomic>

#include "list/flag.h"

// The interface state that the main window's composition reads. The
// interface thread writes each value whole; the periodic composition reads
// it on its own thread, hence atomics and no lock.

/// True while the main window is the active window; starts True.
extern std::atomic<Flag> MainActive;
/// True while the about panel covers the status panel.
extern std::atomic<Flag> AboutShown;
/// The go button's animation step, 0 to 7.
extern std::atomic<int16_t> BlurFrame;
