#pragma once
#include <cstdint>

#include "platform/desktop/control.h"

/// A solid box of colour rgb (0xRRGGBB) without border in window, above the
/// controls created before it; it takes no input.
ControlId Create_Box(WindowId window, uint32_t rgb);
