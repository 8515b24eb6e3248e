#pragma once
#include <string>

// The file that keeps the menu's choices and the option window's toggles and
// layout from one start of the program to the next. Neither a missing nor a
// broken file stops a start, nor does one that cannot be written: the
// defaults stand for what cannot be read, and standard error has a line.
//
// Threads: the interface thread alone.

/// The file; empty: nothing is read or kept (as in the tests that start the
/// windows). The entry sets it from the environment.
extern std::string SettingsPath;

/// $XDG_CONFIG_HOME/quaveron/quaveron.conf when XDG_CONFIG_HOME is an
/// absolute path, else $HOME/.config/quaveron/quaveron.conf; empty when
/// neither is set.
std::string Default_SettingsPath();

/// Takes the kept choices into Choices and Settings. A missing file leaves the
/// defaults; a file that cannot be read, or a line of it that cannot be
/// taken, costs one line on standard error, and the defaults stand for what
/// it does not say.
void Read_SettingsFile();

/// Writes Choices and Settings' toggles and layout into the file when they
/// differ from what it was last read or written with: whole, in place of the
/// old one, never half. Where that fails, the first failure of a run costs a
/// line on standard error and nothing more.
void Keep_Settings();
