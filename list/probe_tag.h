#pragma once
#include <string>
#include <string_view>

#include "list/tag_records.h"

/// Files one MP3 file: when its length is more than 127 bytes, reads its
/// last 128 bytes and appends it to TagEntries (the bytes begin
/// with "TAG") or its name to UntaggedNames (they do not). path is the real
/// path to open (absolute, or relative to the current folder); name is the
/// name to list. A file that is not a regular file (or a link that leads
/// nowhere) is passed over. False, with reason set, when the file cannot be
/// measured, opened or read; it is then left out of both lists too.
bool Probe_Tag(const std::string& path, const std::u16string& name, std::string& reason);

/// Sets entry's FileName to name, cut or filled with spaces to its 30 places;
/// a character outside the Basic Multilingual Plane takes one place, as "?".
void Fill_FileName(TagEntry& entry, std::u16string_view name);

/// The text of one field's bytes decoded in the ANSI code page, NUL bytes
/// included as NUL characters; nothing trimmed or cleaned.
std::u16string Field_Text(const TagImage& image, TagField field);
