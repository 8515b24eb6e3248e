#include "platform/unicode_case.h"

#include <locale.h>
#include <wctype.h>

#include "platform/utf16.h"

namespace {

// The C.UTF-8 locale carries the full Unicode case tables and does not depend
// on the user's locale, so every run maps characters the same way.
locale_t Unicode_Locale() {
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return loc;
}

/// Maps the characters of out from position start on, in place.
template <typename Map>
void Map_Tail(std::u16string& out, size_t start, Map map) {
  const locale_t loc = Unicode_Locale();
  for (size_t i = start; i < out.size(); ++i) {
    const char16_t u = out[i];
    if (u < 0x80) {
      out[i] = static_cast<char16_t>(map(u, loc));
    } else if (Pair_At(out, i)) {
      const wint_t c = Pair_Value(out, i);
      const wint_t m = loc ? map(c, loc) : c;
      if (m >= 0x10000) {  // a mapping never leaves its plane in practice; keep the pair shape
        out[i] = static_cast<char16_t>(0xD800 + ((m - 0x10000) >> 10));
        out[i + 1] = static_cast<char16_t>(0xDC00 + ((m - 0x10000) & 0x3FF));
      }
      ++i;
    } else if (!Is_Surrogate(u)) {
      const wint_t m = loc ? map(u, loc) : u;
      if (m < 0x10000) out[i] = static_cast<char16_t>(m);
    }
  }
}

wint_t Upper_Char(wint_t c, locale_t loc) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  return towupper_l(c, loc);
}

wint_t Lower_Char(wint_t c, locale_t loc) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  return towlower_l(c, loc);
}

}  // namespace

std::u16string Upper_Text(std::u16string_view text) {
  std::u16string out(text);
  Map_Tail(out, 0, Upper_Char);
  return out;
}

std::u16string Lower_Text(std::u16string_view text) {
  std::u16string out(text);
  Map_Tail(out, 0, Lower_Char);
  return out;
}

void Append_Lower(std::u16string& out, std::u16string_view text) {
  const size_t start = out.size();
  out.append(text);
  Map_Tail(out, start, Lower_Char);
}
