#pragma once
#include <cstdint>
#include <string>

#include "platform/tag_texts.h"

// Reading the ID3v2 tag (versions 2.2, 2.3 and 2.4) at the head of an MP3
// file, through the tag library, from a file the caller has already opened.

/// Reads the ID3v2 tag at the start of the open file fd into tag: title
/// (TIT2), artist (TPE1), album (TALB), year (TDRC or TYER, up to the first
/// "-"), comment (the first COMM frame with an empty description, else the
/// first), track (TRCK up to "/") and genre (TCON's first value, "(13)" and
/// "13" given as the genre's name), and the tag's version. Reads only the
/// tag's own bytes, never the audio after it, and never moves fd's offset;
/// bytes_read says how many it read. True, with tag.Version == NoTag, when
/// the file does not begin with an ID3v2 tag, or begins with a 2.2 tag
/// flagged compressed (by a scheme never defined, so the tag is ignored). False, with reason, when fd is
/// not a regular file or a read fails.
bool Read_Id3v2(int fd, TagTexts& tag, int64_t& bytes_read, std::string& reason);

/// The same for fd already known to be a regular file of file_size bytes.
bool Read_Id3v2(int fd, int64_t file_size, TagTexts& tag, int64_t& bytes_read, std::string& reason);

/// Whether a read may take a frame's yield from this thread's memo of the
/// frames it parsed lately (platform/id3v2_frame_memo.h).
enum class FrameMemo { Use, Bypass };

/// The same, parsing every frame afresh, without looking into the memo or
/// filling it, when memo is Bypass: a fresh parse to check the memo against.
bool Read_Id3v2(int fd, int64_t file_size, TagTexts& tag, int64_t& bytes_read, std::string& reason, FrameMemo memo);
