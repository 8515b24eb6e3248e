#pragma once
// GIF89a output for the skin pictures: one frame, a global colour table,
// no transparency, no interlacing.

#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"

namespace gif {

/// Encodes an indexed picture as GIF89a bytes; the colour table holds exactly
/// picture.palette.size() entries, which must be a power of two from 2 to 256.
std::vector<std::uint8_t> Encode(const palette::Indexed& picture);

/// Writes Encode(picture) to path; false with reason set when the file cannot be written.
bool Write(const std::string& path, const palette::Indexed& picture, std::string& reason);

}  // namespace gif
