#pragma once
#include <cstddef>
#include <string_view>

// The one place that says what a surrogate is: every text of the program is
// UTF-16, and a character outside the Basic Multilingual Plane takes two units.

/// True for any surrogate unit, U+D800-U+DFFF, paired or not.
constexpr bool Is_Surrogate(char32_t u) { return u >= 0xD800 && u <= 0xDFFF; }

/// True for the first unit of a pair, U+D800-U+DBFF.
constexpr bool Is_LeadSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }

/// True for the second unit of a pair, U+DC00-U+DFFF.
constexpr bool Is_TrailSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

/// True when text[i] and text[i + 1] are a valid surrogate pair.
constexpr bool Pair_At(std::u16string_view text, size_t i) {
  return Is_LeadSurrogate(text[i]) && i + 1 < text.size() && Is_TrailSurrogate(text[i + 1]);
}

/// Length in units of the character at text[i]: 2 for a valid pair, else 1.
constexpr size_t Char_Units(std::u16string_view text, size_t i) { return Pair_At(text, i) ? 2 : 1; }

/// The code point of the pair at text[i] (Pair_At must hold).
constexpr char32_t Pair_Value(std::u16string_view text, size_t i) {
  return 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
}
