#pragma once
#include "platform/desktop/window.h"

/// Sizes the window to width x height pixels and centres it on the screen,
/// working in twips as window positions are kept (halves not rounded).
void Place_Centred(WindowId window, int width, int height);
