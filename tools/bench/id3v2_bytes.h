#pragma once
// Builders of ID3v2 tags and MPEG audio frames as bytes, for the tests and the
// benchmark, which need real tagged MP3 files without any tagging program.

#include <string>

#include "platform/tag_texts.h"

/// The text encodings of ID3v2 frames, by their encoding byte.
enum Id3v2Encoding { Latin1 = 0, Utf16Bom = 1, Utf16Be = 2, Utf8 = 3 };

/// utf8 (UTF-8 text) in encoding, without the encoding byte or a terminator.
/// Latin1 keeps characters up to U+00FF; Utf16Bom is little-endian after its BOM.
std::string Encoded_Text(Id3v2Encoding encoding, const std::string& utf8);

/// One frame of an ID3v2 tag of version 2, 3 or 4: its id (3 characters in
/// 2.2, 4 after), its size (3 bytes in 2.2, 4 in 2.3, 4 synchsafe in 2.4),
/// its two flag bytes (none in 2.2), then body.
std::string Id3v2_Frame(int version, const std::string& id, const std::string& body, int flags = 0);

/// A text frame: the encoding byte and the text.
std::string Id3v2_TextFrame(int version, const std::string& id, const std::string& utf8,
                            Id3v2Encoding encoding = Latin1);

/// A comment frame ("COM" in 2.2, "COMM" after): encoding byte, language
/// "eng", the description and its terminator, the text.
std::string Id3v2_CommentFrame(int version, const std::string& description, const std::string& utf8,
                               Id3v2Encoding encoding = Latin1);

/// A whole tag: "ID3", the version, revision 0, flags, the synchsafe size of
/// body, then body (frames, and any extended header and padding).
std::string Id3v2_Tag(int version, const std::string& body, int flags = 0);

/// An extended header with no optional data: 10 bytes in 2.3 (size 6 not
/// counting itself), 6 bytes in 2.4 (size synchsafe, counting itself).
std::string Id3v2_ExtendedHeader(int version);

/// bytes unsynchronised: a zero byte after each 0xFF that is followed by a
/// byte of 0xE0 or more or by 0x00, and after a final 0xFF.
std::string Unsynchronised(const std::string& bytes);

/// The four bytes of n as an ID3v2 synchsafe integer (7 bits a byte).
std::string Synchsafe(unsigned n);

/// count silent MPEG-1 Layer III frames, 128 kbit/s at 44.1 kHz, 417 bytes each.
std::string Mpeg_Frames(int count);

/// A record's texts joined by "|", then its version's name, for comparisons
/// that read well when they fail; when it has an album artist, a disc, a
/// composer or a cover, those follow ("|cover" for a cover), so that a
/// record without them reads as records did before them.
std::string Record_Text(const TagTexts& tag);
