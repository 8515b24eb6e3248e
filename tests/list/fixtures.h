#pragma once
// Shared helpers of the list tests: scratch folders, tag bytes, a recording
// status sink.

#include <ostream>
#include <string>
#include <vector>

#include "list/status_sink.h"

/// A fresh folder under the system's temporary folder, removed with all it
/// holds when the object goes out of scope. Path ends in "/".
struct ScopedTempDir {
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  std::string Path;
};

/// Writes bytes to path, creating or replacing the file (and missing folders).
void Write_File(const std::string& path, const std::string& bytes);

/// The whole content of the file at path; empty when it does not exist.
std::string Read_File(const std::string& path);

bool File_Exists(const std::string& path);

/// Makes the folder at path and any missing parents.
void Make_Folders(const std::string& path);

/// Names in folder (not "." or ".."), sorted by byte value.
std::vector<std::string> Folder_Entries(const std::string& folder);

/// The 128 bytes of an ID3v1 tag: "TAG" and each field's bytes, filled with
/// zero bytes to its width (or cut to it), then the genre byte.
std::string Tag_Bytes(const std::string& title, const std::string& artist,
                      const std::string& album = "", const std::string& year = "",
                      const std::string& comment = "", char genre = 12);

/// A field's text filled with zero bytes to width.
std::string Zero_Filled(const std::string& text, size_t width);

/// What a list job reported, one event per call of the sink.
struct SinkEvent {
  enum Kind { Clear, Type, Wait, Cue } What;
  std::u16string Text;  ///< Type: the text as handed over, untrimmed
  int X, Y;             ///< Type: the position
  int Ms;               ///< Wait: the pause
  bool operator==(const SinkEvent&) const = default;
};

void PrintTo(const SinkEvent& e, std::ostream* out);

/// A status sink that records what a panel would do with each line: its
/// pause, the clearing, the line typed where the table puts it, the cue.
StatusSink Recording_Sink(std::vector<SinkEvent>& recorded);

/// The lines shown, in order, each as "y:text" after the panel's trimming.
std::vector<std::string> Shown_Lines(const std::vector<SinkEvent>& events);

/// n spaces.
std::string S(size_t n);

/// The line end of the list files.
extern const std::string CRLF;

/// The header lines of the text layouts 0 to 3 and of the CSV list, without
/// their line end.
extern const std::string TextHeaders[4];
extern const std::string CsvHeader;

/// UTF-8 of UTF-16 text, for readable failure messages.
std::string U8(const std::u16string& text);
