#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/tag_texts.h"

// Reading the ID3v2 tag (versions 2.2, 2.3 and 2.4) at the head of an MP3
// file, through the tag library, from a file the caller has already opened.

struct Id3v2FrameMemo;

/// The most bytes the text of one frame may take, as the tag stores it or
/// as it inflates: a frame beyond it is passed over unread, its kind met with
/// no text. What one read holds at once stays within a few times this.
constexpr size_t Id3v2FrameCap = 64 * 1024;

/// Reads the ID3v2 tag at the start of the open file fd into tag: title
/// (TIT2), artist (TPE1), album (TALB), year (TDRC or TYER, up to the first
/// "-"), comment (the first COMM frame with an empty description, else the
/// first), track (TRCK up to "/") and genre (TCON's first value, "(13)" and
/// "13" given as the genre's name), and the tag's version. Reads the frames
/// a record reads and the headers of the others, never the audio after the
/// tag, and never moves fd's offset; bytes_read says how many it read. A
/// text that cannot be decoded is empty. True, with tag.Version == NoTag,
/// when the file does not begin with an ID3v2 tag, begins with a 2.2 tag
/// flagged compressed (by a scheme never defined, so the tag is ignored), or
/// with a tag that gives no text of the record. False, with reason, when fd
/// is not a regular file or a read fails. Parses every frame afresh.
bool Read_Id3v2(int fd, TagTexts& tag, int64_t& bytes_read, std::string& reason);

/// The same for fd already known to be a regular file of file_size bytes,
/// taking a frame's yield from memo when it holds the same bytes and keeping
/// there what it parses; with no memo, every frame is parsed afresh.
bool Read_Id3v2(int fd, int64_t file_size, TagTexts& tag, int64_t& bytes_read, std::string& reason,
                Id3v2FrameMemo* memo);
