#pragma once
// The two sound cues, synthesised: ring01.wav, a short bright pip for the
// toggles, and ring02.wav, a soft two-note chime for every other cue.

#include <string>

namespace chime {

/// Writes ring01.wav and ring02.wav (16-bit mono PCM) into folder; false with reason
/// set when a file cannot be written.
bool Write(const std::string& folder, std::string& reason);

}  // namespace chime
