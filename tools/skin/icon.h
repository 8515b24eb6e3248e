#pragma once
// The window icon: a bold green quaver on a mottled dark grey ground, as a
// 16-colour and a 256-colour image of 32 x 32 pixels.

#include <string>

namespace icon {

/// Writes icon.ico (both images) and icon32.png (the 256-colour one) into folder;
/// false with reason set when a file cannot be written.
bool Write(const std::string& folder, std::string& reason);

}  // namespace icon
