#pragma once
#include <string>
#include <string_view>

/// The UTF-16 text of UTF-8 bytes; each byte that is not part of a valid
/// sequence becomes U+FFFD, so any file name decodes to something.
std::u16string Utf8_Decode(std::string_view bytes);

/// The UTF-8 bytes of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string Utf8_Encode(std::u16string_view text);

/// The UTF-8 bytes of text cut after the last whole character that fits in
/// max_bytes.
std::string Utf8_EncodeCut(std::u16string_view text, size_t max_bytes);
