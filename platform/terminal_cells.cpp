#include "platform/terminal_cells.h"

#include <locale.h>
#include <wchar.h>

#include <algorithm>

#include "platform/control_chars.h"
#include "platform/utf16.h"
#include "platform/utf8.h"

namespace {

/// C.UTF-8's character classes, whatever locale the program runs in: the
/// widths must not depend on the user's LANG, or a list would change with it.
locale_t Utf8_Locale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

/// The code point at text[i] and how many UTF-16 units it takes; a lone
/// surrogate stands for U+FFFD.
char32_t Code_Point(std::u16string_view text, size_t i, size_t& units) {
  const char16_t u = text[i];
  units = 1;
  if (Pair_At(text, i)) {
    units = 2;
    return Pair_Value(text, i);
  }
  return Is_Surrogate(u) ? 0xFFFD : u;
}

}  // namespace

int Char_Cells(char32_t c) {
  // ASCII, most of what a list shows, takes one cell without the locale's tables.
  if (c < 0x80 || Is_Control(c)) return 1;
  const locale_t old = uselocale(Utf8_Locale());
  const int width = wcwidth(static_cast<wchar_t>(c));
  uselocale(old);
  return width < 0 ? 1 : width;
}

size_t Text_Cells(std::u16string_view text) {
  size_t cells = 0;
  for (size_t i = 0, units; i < text.size(); i += units) cells += Char_Cells(Code_Point(text, i, units));
  return cells;
}

size_t Units_InCells(std::u16string_view text, size_t cells, size_t& taken) {
  taken = 0;
  size_t i = 0;
  for (size_t units; i < text.size(); i += units) {
    const size_t width = Char_Cells(Code_Point(text, i, units));
    if (taken + width > cells) break;
    taken += width;
  }
  return i;
}

std::string Utf8_FitCells(std::u16string_view text, size_t cells) {
  // ASCII, a cell a character and a byte, needs no measuring.
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
    std::string fitted(cells, ' ');
    for (size_t i = 0; i < std::min(text.size(), cells); ++i)
      if (!Is_Control(text[i])) fitted[i] = static_cast<char>(text[i]);
    return fitted;
  }
  size_t taken;
  std::u16string kept(text.substr(0, Units_InCells(text, cells, taken)));
  std::replace_if(kept.begin(), kept.end(), [](char16_t c) { return Is_Control(c); }, u' ');
  kept.append(cells - taken, u' ');
  return Utf8_Encode(kept);
}
