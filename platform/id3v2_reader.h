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
/// (TIT2), artist (TPE1), album (TALB), year (the year alone, up to the
/// first "-", of the first of these that gives one: TDRC, which 2.3's TYER
/// and 2.2's TYE become; a 2.4 tag's TYER; TDRL; TDOR, which 2.3's TORY and
/// 2.2's TOR become), comment (the first COMM frame with an empty
/// description, else the first), track (TRCK up to "/"), genre (TCON's first
/// value, "(13)" and "13" given as the genre's name), album artist (TPE2),
/// disc (TPOS up to "/"), composer (TCOM), cover (whether there is an APIC
/// frame, 2.2's PIC, whose body is never read) and the tag's version; 2.2's
/// three-letter frames are read as the four-letter ones they became. Reads
/// the frames a record reads and the headers of the others, never the audio
/// after the tag (a tag unsynchronised as a whole, before 2.4, is read
/// through, pictures and all), and never moves fd's offset; bytes_read says
/// how many it read. A text that cannot be decoded is empty.
///
/// audio_start is where the audio after the tag begins: the byte after its
/// header, extended header, frames, padding and, in 2.4, any footer flagged,
/// as the header's size gives it (never past the file's end), whether or
/// not the tag gives text; 0 when the file does not begin with an ID3v2 tag
/// of version 2.2 to 2.4, and when the read fails.
///
/// True, with tag.Version == NoTag, when the file does not begin with an
/// ID3v2 tag, begins with a 2.2 tag flagged compressed (by a scheme never
/// defined, so the tag is ignored), or with a tag that gives none of the
/// record's texts: a picture alone is no text, though tag.Cover says it is
/// there. False, with reason, when fd is not a regular file or a read fails.
/// Parses every frame afresh.
bool Read_Id3v2(int fd, TagTexts& tag, int64_t& audio_start, int64_t& bytes_read, std::string& reason);

/// The same for fd already known to be a regular file of file_size bytes,
/// taking a frame's yield from memo when it holds the same bytes and keeping
/// there what it parses; with no memo, every frame is parsed afresh.
bool Read_Id3v2(int fd, int64_t file_size, TagTexts& tag, int64_t& audio_start, int64_t& bytes_read,
                std::string& reason, Id3v2FrameMemo* memo);
