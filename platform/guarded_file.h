#pragma once
#include <string>

// A temporary file that must not outlive an interrupted program: the list's,
// while it is written. And a write that cannot be undone, which SIGINT,
// SIGTERM and SIGHUP must not cut short: a list rewritten in place.

/// Creates a new file from path_template (ending in "XXXXXX", which becomes
/// the unique part) and returns its descriptor, or -1 with errno set. From
/// then until Forget_GuardedFile, SIGINT, SIGTERM and SIGHUP first remove the
/// file, then take the course they had before (by default they end the
/// program). One guarded file at a time.
int Create_GuardedFile(std::string& path_template);

/// The signals take their earlier course again; the file is left alone.
void Forget_GuardedFile();

/// Holds SIGINT, SIGTERM and SIGHUP back, in every thread, until
/// Release_GuardedSignals. One hold at a time.
void Hold_GuardedSignals();

/// The signals take their earlier course again, and one that came while they
/// were held takes it now.
void Release_GuardedSignals();
