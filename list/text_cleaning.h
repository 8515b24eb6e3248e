#pragma once
#include <string>
#include <string_view>

#include "platform/code_page.h"

/// The text without spaces (U+0020 only) at its start and end.
std::u16string Trim_Spaces(std::u16string_view text);

/// Text held in a NUL-padded buffer: the part before the first NUL, trimmed
/// of spaces at both ends. A text without NUL comes back unchanged, untrimmed.
std::u16string Cut_AtNull(std::u16string_view text);

/// A copy of text in which every control character (U+0000-U+001F,
/// U+007F-U+009F) and, in a double-byte page, the stand-in of every
/// stray byte (a lead byte alone, an undefined byte of 0x80-0x9F or
/// 0xE0-0xFF) is a space; every real character stays. Same length.
std::u16string Clean_Chars(const CodePage& page, std::u16string_view text);

/// The text with every character outside the Basic Multilingual Plane (a
/// surrogate pair) as one "?", the form in which every code page writes it,
/// so that it takes one place wherever the text is cut to a width.
std::u16string Fold_OutsideBmp(std::u16string_view text);
