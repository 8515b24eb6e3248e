#pragma once
// The ID3v2 cases shared by the reader's test and the list job's: each file
// as bytes, with what the reader gives and what the job lists of it.

#include <string>
#include <vector>

#include "tools/bench/id3v2_bytes.h"

struct Id3v2Case {
  const char* Name;
  std::string Content;  ///< the whole file
  size_t TagBytes;      ///< all the reader may read: the tag, or the header it checked
  const char* Record;   ///< the reader's record, as Record_Text gives it
  const char* Row;      ///< the file's catalogue row as "x.mp3" in the MP3 folder, no line end
  /// Its line in layout 0 with -2, code page 1252, no line end, in UTF-8 for
  /// reading; empty when the file is listed as untagged.
  std::string Line0;
};

std::vector<Id3v2Case> Id3v2_Cases();

/// A 2.3 frame of that id holding latin1 compressed: the size it inflates
/// to, then the zlib stream of the encoding byte and the text.
std::string Compressed_TextFrame23(const std::string& id, const std::string& latin1);

/// Title, artist, album and year frames of version 2.3 in encoding e.
std::string Frames23(Id3v2Encoding e);
