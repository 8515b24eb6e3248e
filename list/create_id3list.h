#pragma once
#include <string>

/// Runs one list job with the current settings: finds the MP3 files, files
/// each as tagged or untagged, sorts, writes the list file into ListFolder and
/// reports every phase through Status. Busy is True for the whole run and
/// False when it returns.
void Create_ID3List();

/// Why the last run could not write its list file; empty when it wrote it
/// or had nothing to write.
struct ListWriteFailure {
  std::string Path;    ///< the list file's path
  std::string Reason;  ///< the system's words for what went wrong
};
extern ListWriteFailure LastWriteFailure;

/// The status line shown instead of "Complete." when the list could not be written.
extern const char16_t* const WriteFailedLine;
