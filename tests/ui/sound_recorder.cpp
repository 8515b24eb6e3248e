/*
 * Stands in for the sound device: Play_Sound appends each cue name to Sounds_Played, and the other
 * calls do nothing.
 */
#include "tests/ui/sound_recorder.h"

#include "platform/desktop/sound.h"

std::vector<std::string> Sounds_Played;

void Load_Sounds() {}
void Play_Sound(const char* name) { Sounds_Played.emplace_back(name); }
const char* Playing_Sound() { return nullptr; }
void Free_Sounds() {}
