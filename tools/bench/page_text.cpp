/*
 * Converts UTF-8 text into another character set with iconv, one character at a time, stopping
 * before the first character the set lacks or the first that would push Bytes past max_bytes;
 * Taken counts the UTF-8 bytes used.
 */
#include "tools/bench/page_text.h"

#include <iconv.h>

PageText Page_Text(std::string_view utf8, const std::string& charset, size_t max_bytes) {
  PageText text{{}, 0, true};
  const iconv_t cd = iconv_open(charset.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    text.Convertible = false;
    return text;
  }
  // A character at a time, so that the cut never falls inside one.
  while (text.Taken < utf8.size()) {
    const unsigned char lead = static_cast<unsigned char>(utf8[text.Taken]);
    // The lead byte sets the length: 0xD0 gives 2; ASCII and stray continuation bytes give 1.
    const size_t units = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char buffer[8];
    char* in = const_cast<char*>(utf8.data() + text.Taken);
    size_t in_left = units;
    char* to = buffer;
    size_t to_left = sizeof buffer;
    text.Convertible = iconv(cd, &in, &in_left, &to, &to_left) != static_cast<size_t>(-1);
    // With 1-byte output and max_bytes 2, a third character stops the loop, leaving two bytes and
    // Taken at their end.
    if (!text.Convertible || text.Bytes.size() + static_cast<size_t>(to - buffer) > max_bytes) break;
    text.Bytes.append(buffer, static_cast<size_t>(to - buffer));
    text.Taken += units;
  }
  iconv_close(cd);
  return text;
}
