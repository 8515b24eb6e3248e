#pragma once
// The bevelled frame and plain black inside that both windows share.

#include <QImage>

namespace frame {

/// A black picture of the size with the frame drawn round its edge: four pixels
/// at the top and left, two at the right and bottom, grey outside to black inside.
QImage Window(int width, int height);

}  // namespace frame
