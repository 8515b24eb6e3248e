#pragma once
#include <string>
#include <vector>

/// The cues the program asked for since the last clear, in order. Stands in
/// for the sound device in these tests.
extern std::vector<std::string> Sounds_Played;
