/*
 * Turns tag-library strings into UTF-16, copying units straight when no surrogate needs pairing.
 */
#include "platform/taglib_text.h"

#include <algorithm>

#include "platform/utf8.h"

namespace {

// Rejects surrogates and any unit above U+FFFF.
bool Plain_Unit(wchar_t unit) { return unit < 0xD800 || (unit >= 0xE000 && unit <= 0xFFFF); }

}  // namespace

std::u16string Text_Of(const TagLib::String& s) {
  if (std::all_of(s.begin(), s.end(), Plain_Unit)) return std::u16string(s.begin(), s.end());
  return Utf8_Decode(s.to8Bit(true));
}
