#pragma once
#include <atomic>
#include <cstdint>

#include "list/flag.h"
#include "platform/desktop/surface.h"
#include "platform/desktop/window.h"

// MP3_Main: the small skinned window with the status panel, the menu and
// the go button, and the state its composition reads. The interface thread
// writes each flag whole; the periodic composition reads them on its own
// thread, hence atomics and no lock.

constexpr int MainWidth = 280;
constexpr int MainHeight = 140;

extern WindowId MP3_Main;
extern SurfaceId MainSkin;   ///< 280 x 140: the window at rest
extern SurfaceId MainImage;  ///< the window's persistent image, composed by Draw_Main

/// True while the main window is the active window; starts True.
extern std::atomic<Flag> MainActive;
/// True while the about panel covers the status panel.
extern std::atomic<Flag> AboutShown;
/// The go button's animation step, 0 to 7.
extern std::atomic<int16_t> BlurFrame;
/// The periodic redraw of the main window; 0 when none runs.
extern int32_t RedrawTimerId;

/// Creates the hidden window with its canvas, its events those given, and
/// starts the go button's animation.
void Load_MP3_Main(const WindowEvents& events);

/// Destroys the window (running its Unload event) and releases its pictures.
void Unload_MP3_Main();
