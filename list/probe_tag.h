#pragma once
#include <string>
#include <string_view>

#include "list/tag_records.h"

/// Files one MP3 file: when its length is more than 127 bytes, reads its
/// last 128 bytes and appends it to TagEntries (the bytes begin
/// with "TAG") or its name to UntaggedNames (they do not). path is the real
/// path to open (absolute, or relative to the current folder); name is the
/// name to list; folder is the path of its folder, ending in "/". When the
/// options in force ask more of the file, Probe_Options reads it on the same
/// open file: an ID3v2 tag takes the place of the last 128 bytes, and a
/// catalogue row is appended to CatalogueRows. A file that is not a regular
/// file (or a link that leads nowhere) is passed over. False, with reason
/// set, when the file cannot be measured, opened or read; it is then left out
/// of every list.
bool Probe_Tag(const std::string& path, const std::u16string& name, std::string& reason,
               std::string_view folder = {});

/// Reads the last 128 bytes of the open file fd, length bytes long, into
/// image, whose last byte (past the end of the file) stays zero. whole says
/// whether all 128 came: the file may have been cut short since it was
/// measured. False, with reason set, when the read fails.
bool Read_Tail(int fd, int64_t length, TagImage& image, bool& whole, std::string& reason);

/// Sets entry's FileName to name, cut or filled with spaces to its 30 places;
/// a character outside the Basic Multilingual Plane takes one place, as "?".
void Fill_FileName(TagEntry& entry, std::u16string_view name);

/// The text of one field's bytes decoded in the ANSI code page (in UTF-8 when
/// the image says so), NUL bytes included as NUL characters; nothing trimmed
/// or cleaned.
std::u16string Field_Text(const TagImage& image, TagField field);
