/*
 * Converts between UTF-8 bytes and UTF-16 text, replacing anything malformed with U+FFFD so
 * neither direction fails. Decoding checks one sequence at a time and appends its code point as
 * one unit or a surrogate pair. Cutting encodes the whole text first, then backs off to a
 * character boundary.
 */
#include "platform/utf8.h"

#include "platform/utf16.h"

namespace {

// Above U+FFFF the value splits into a pair: U+1F600 becomes 0xD83D then 0xDE00.
void Append_CodePoint(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

/// Length of the valid sequence starting at i and its code point; 0 when invalid.
size_t Sequence_At(std::string_view s, size_t i, char32_t& c) {
  const unsigned char b0 = s[i];
  if (b0 < 0x80) { c = b0; return 1; }
  size_t len;
  char32_t min;
  // Lead bytes C0 and C1 can only start overlong forms, so they fall through to invalid, as do F5
  // and above.
  if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; c = b0 & 0x1F; min = 0x80; }
  else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; c = b0 & 0x0F; min = 0x800; }
  else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; c = b0 & 0x07; min = 0x10000; }
  else return 0;
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const unsigned char b = s[i + k];
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || Is_Surrogate(c)) return 0;
  return len;
}

}  // namespace

std::u16string Utf8_Decode(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t c;
    const size_t len = Sequence_At(bytes, i, c);
    // Only the one bad byte is skipped, so the byte after it may still start a valid sequence.
    if (len == 0) {
      out += u'\uFFFD';
      ++i;
    } else {
      Append_CodePoint(out, c);
      i += len;
    }
  }
  return out;
}

std::string Utf8_Encode(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (Pair_At(text, i)) {
      c = Pair_Value(text, i++);
    } else if (Is_Surrogate(c)) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Utf8_EncodeCut(std::u16string_view text, size_t max_bytes) {
  std::string bytes = Utf8_Encode(text);
  if (bytes.size() <= max_bytes) return bytes;
  size_t cut = max_bytes;
  while (cut > 0 && (static_cast<uint8_t>(bytes[cut]) & 0xC0) == 0x80) --cut;  // never inside a character
  bytes.resize(cut);
  return bytes;
}
