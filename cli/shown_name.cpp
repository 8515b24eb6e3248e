/*
 * Walks a name with Sequence_Length to decide whether it is plain, meaning valid UTF-8 with no
 * control characters. A plain name is returned as it is by Shown_Name and between single quotes by
 * Quoted_Word. Any other name goes through Escaped, which writes it in the shell's $'...' form,
 * escaping only the bytes of control characters and of invalid sequences.
 */
#include "cli/shown_name.h"

#include <cstdint>
#include <cstdio>

namespace {

/// The length of the valid UTF-8 sequence at the head of bytes, 0 when there
/// is none; code is its code point.
size_t Sequence_Length(std::string_view bytes, uint32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const uint8_t lead = byte(0);
  size_t length;
  uint32_t min;
  // The lead ranges leave out continuation bytes, C0 and C1, which could only start overlong
  // two-byte forms, and F5-FF, which would pass 0x10FFFF. For example, C3 A9 gives (0x03 << 6) |
  // 0x29 = 0xE9 with length 2.
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // The minimum rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800, so it returns
  // 0.
  return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

// The range covers C0, DEL and the C1 code points U+0080 to U+009F, which arrive as two-byte
// sequences C2 80 to C2 9F.
bool Is_Control(uint32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

/// The escape of a C0 control character that has a letter of its own.
char Letter_Of(uint8_t byte) {
  switch (byte) {
    case '\a': return 'a';
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\v': return 'v';
    case '\f': return 'f';
    case '\r': return 'r';
  }
  return 0;
}

void Escape_Byte(uint8_t byte, std::string& out) {
  if (const char letter = Letter_Of(byte)) {
    out += '\\';
    out += letter;
    return;
  }
  char octal[5];
  // Four characters and a NUL fit in five bytes even for 255, written "\377"; 0x1B becomes "\033".
  std::snprintf(octal, sizeof octal, "\\%03o", byte);
  out += octal;
}

/// Whether name can be shown as it is.
bool Is_Plain(std::string_view name) {
  for (size_t at = 0; at < name.size();) {
    uint32_t code;
    const size_t length = Sequence_Length(name.substr(at), code);
    if (length == 0 || Is_Control(code)) return false;
    at += length;
  }
  return true;
}

std::string Escaped(std::string_view name) {
  std::string out = "$'";
  for (size_t at = 0; at < name.size();) {
    uint32_t code;
    const size_t length = Sequence_Length(name.substr(at), code);
    // A bad byte is escaped by itself, and decoding resumes at the very next byte, so a valid
    // sequence that follows it is still kept whole.
    if (length == 0) {
      Escape_Byte(static_cast<uint8_t>(name[at++]), out);
      continue;
    }
    if (Is_Control(code)) {
      // A C1 control such as U+0085 is written as its two bytes, \302\205.
      for (size_t i = 0; i < length; ++i) Escape_Byte(static_cast<uint8_t>(name[at + i]), out);
    } else {
      if (code == '\\' || code == '\'') out += '\\';
      out += name.substr(at, length);
    }
    at += length;
  }
  return out + "'";
}

}  // namespace

std::string Shown_Name(std::string_view name) { return Is_Plain(name) ? std::string(name) : Escaped(name); }

std::string Quoted_Word(std::string_view word) {
  return Is_Plain(word) ? "'" + std::string(word) + "'" : Escaped(word);
}
