#pragma once
// Text in the bytes of a character set, as a tagger writes it into a field
// of a few bytes: for the tests and the benchmarks, which need the tag bytes
// of many code pages.

#include <cstddef>
#include <string>
#include <string_view>

struct PageText {
  std::string Bytes;  ///< the text in the set's bytes
  size_t Taken;       ///< the bytes of the UTF-8 text they hold
  /// False when the set lacks a character before the cut, or iconv knows no
  /// such set: Bytes then end before that character.
  bool Convertible;
};

/// The bytes of UTF-8 text in charset (as iconv names it: "CP1251"), cut
/// after the last whole character that fits in max_bytes.
PageText Page_Text(std::string_view utf8, const std::string& charset, size_t max_bytes);
