#pragma once
// For the platform's own Qt code and for tests that inspect pixels: the
// QImage behind a surface. The rest of the program never sees Qt types.
#include <QImage>

#include "platform/desktop/surface.h"

/// The image of a surface, or null for 0 and unknown or freed ids.
QImage* Surface_Image(SurfaceId surface);
