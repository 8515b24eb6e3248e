#pragma once
#include <string>

/// Runs one list job with the current settings: finds the MP3 files, files
/// each as tagged or untagged, sorts, writes the list file into ListFolder and
/// reports every phase through Status. Busy is True for the whole run and
/// False when it returns.
void Create_ID3List();

/// Makes the running job stop probing and end at once, writing no list and
/// showing nothing more: the program is quitting. Probes already asked of
/// the system are waited for. Callable from window events the job handles
/// while it waits on reads.
void Quit_ListJob();

/// The list file the settings in force write: "mp3.txt", for layout 4
/// "mp3.csv", for layout 5 "mp3-catalogue.csv" in ListFolder; "standard
/// output" when the list goes there.
std::string List_Path();

/// What made the last run fail; Path is empty when it did not fail so.
struct JobFailure {
  std::string Path;    ///< the folder or file that failed
  std::string Reason;  ///< the system's words for what went wrong
};
/// The list file that could not be written; the old list then stays as it was.
extern JobFailure LastWriteFailure;
/// The MP3 folder, when it could not be read; no list is then written.
extern JobFailure LastFolderFailure;

/// The status lines shown instead of "Complete." when the list could not be
/// written, and when the MP3 folder could not be read.
extern const char16_t* const WriteFailedLine;
extern const char16_t* const FolderFailedLine;
/// The line a failed run's closing screen shows instead of "Created ID3List
/// with Quaveron", so that the panel never rests on a success.
extern const char16_t* const NoListLine;
