#pragma once
#include "platform/desktop/window.h"

/// Shrinks the window towards its own centre in twenty steps of about 5 ms,
/// blocking the interface thread; the window ends without pixels (hidden).
void Shrink_Window(WindowId window);
