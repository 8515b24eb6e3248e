#pragma once
#include <string>

#include "platform/desktop/surface.h"

// The program's version on the about panel, right of the product name, in
// black like the panel's own text.

/// "v" and the version the program was built as.
extern const std::u16string AboutVersion;

/// Where the version's first character cell stands, in main-window pixels,
/// and the box its canvas covers.
constexpr int AboutVersionX = 223, AboutVersionY = 42;
constexpr int AboutVersionWidth = 46, AboutVersionHeight = 14;

/// The version drawn black on white, ANDed over the about panel; made once,
/// so that the composition thread only copies it.
extern SurfaceId AboutVersionText;

void Create_AboutVersionText();
void Free_AboutVersionText();
