#pragma once
#include <cstdint>

#include "platform/desktop/surface.h"
#include "platform/desktop/window.h"

// MP3_Main: the small skinned window with the status panel, the menu and
// the go button.

constexpr int MainWidth = 280;
constexpr int MainHeight = 140;

extern WindowId MP3_Main;
extern SurfaceId MainSkin;   ///< 280 x 140: the window at rest
extern SurfaceId MainImage;  ///< the window's persistent image, composed by Draw_Main

/// Creates the hidden window with its canvas and starts BlurTimer.
void Load_MP3_Main();

/// Destroys the window (running its Unload event) and releases its pictures.
void Unload_MP3_Main();

/// Composes the whole image from the interface state and shows it. Runs on
/// the periodic timer's thread as well as on the interface thread.
void Draw_Main();

/// BlurTimer's tick: the go animation's next step, 0 to 7 round.
void BlurTimer();

/// MouseUp of the main window: closes the about panel, or acts on the menu
/// entry or go button under the recorded pointer.
void Main_MouseUp(int16_t button, int16_t shift, double x, double y);
