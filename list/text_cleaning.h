#pragma once
#include <string>
#include <string_view>

/// The text without spaces (U+0020 only) at its start and end.
std::u16string Trim_Spaces(std::u16string_view text);

/// Text held in a NUL-padded buffer: the part before the first NUL, trimmed
/// of spaces at both ends. A text without NUL comes back unchanged, untrimmed.
std::u16string Cut_AtNull(std::u16string_view text);

/// A copy of text in which every character that the ANSI code page gives for
/// a single byte 0-31, 127-159 or 224-255 is a space; same length.
std::u16string Clean_Chars(std::u16string_view text);
