#pragma once
#include <string>
#include <string_view>

#include "platform/code_page.h"

/// The bytes of text in the page, cut after the last whole character that
/// fits in max_bytes (never half of a two-byte character); a character the
/// page cannot hold is "?".
std::string Ansi_EncodeCut(const CodePage& page, std::u16string_view text, size_t max_bytes);
