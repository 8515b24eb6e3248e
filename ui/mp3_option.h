#pragma once
#include <cstdint>

#include "platform/desktop/surface.h"
#include "platform/desktop/window.h"

// MP3_Option: the skinned window of the list settings, shown modally from
// the main window's option entry.

constexpr int OptionWidth = 460;
constexpr int OptionHeight = 390;

extern WindowId MP3_Option;
extern SurfaceId OptionSkin;   ///< 460 x 390: the window at rest
extern SurfaceId OptionImage;  ///< the window's persistent image, composed by Draw_Option

/// Creates the hidden window with its lists.
void Load_MP3_Option();

/// Destroys the window and releases its pictures.
void Unload_MP3_Option();

/// Composes the whole image from the settings: the skin, the lit toggles
/// and the lit layout line; then shows it.
void Draw_Option();

/// MouseUp of the option window: flips a toggle, chooses a layout, or
/// stores both folders and shrinks the window away; then redraws.
void Option_MouseUp(int16_t button, int16_t shift, double x, double y);
