#pragma once

// Short sound cues, played without waiting for them.

/// Prepares the cues so that the first one plays without delay.
void Load_Sounds();

/// Starts the cue of that file name ("ring01.wav", "ring02.wav") and returns
/// at once. Silent when the cue is unknown, its file could not be read or
/// there is no audio output; dropped while another cue still plays.
void Play_Sound(const char* name);

/// The name of the cue that is playing, or null when none is.
const char* Playing_Sound();

/// Releases the cues, once a cue that plays has run to its end (a second
/// at most).
void Free_Sounds();
