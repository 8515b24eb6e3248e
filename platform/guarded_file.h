#pragma once
#include <string>

// A temporary file that must not outlive an interrupted program: the list's,
// while it is written.

/// Creates a new file from path_template (ending in "XXXXXX", which becomes
/// the unique part) and returns its descriptor, or -1 with errno set. From
/// then until Forget_GuardedFile, SIGINT, SIGTERM and SIGHUP first remove the
/// file, then take the course they had before (by default they end the
/// program). One guarded file at a time.
int Create_GuardedFile(std::string& path_template);

/// The signals take their earlier course again; the file is left alone.
void Forget_GuardedFile();
