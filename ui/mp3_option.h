#pragma once
#include "platform/desktop/surface.h"
#include "platform/desktop/window.h"

// MP3_Option: the skinned window of the list settings, shown modally from
// the main window's option entry.

constexpr int OptionWidth = 460;
constexpr int OptionHeight = 390;

extern WindowId MP3_Option;
extern SurfaceId OptionSkin;   ///< 460 x 390: the window at rest
extern SurfaceId OptionImage;  ///< the window's persistent image, composed by Draw_Option

/// Creates the hidden window, its events those given.
void Load_MP3_Option(const WindowEvents& events);

/// Destroys the window and releases its pictures.
void Unload_MP3_Option();
