#pragma once
#include <string>
#include <string_view>

/// The text with every character upper-cased by the simple Unicode mapping
/// (one character to one character: ß stays ß).
std::u16string Upper_Text(std::u16string_view text);

/// The text with every character lower-cased by the simple Unicode mapping.
std::u16string Lower_Text(std::u16string_view text);

/// Appends text lower-cased by the simple Unicode mapping to out.
void Append_Lower(std::u16string& out, std::u16string_view text);
