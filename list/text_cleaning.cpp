/*
 * Text helpers for the list writers: trimming spaces, cutting at a NUL, blanking control and stray
 * characters, folding surrogate pairs.
 */
#include "list/text_cleaning.h"

#include "platform/code_page.h"
#include "platform/control_chars.h"
#include "platform/utf16.h"

std::u16string Trim_Spaces(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  // All spaces or empty gives an empty text, before find_last_not_of could fail.
  if (first == text.npos) return std::u16string();
  return std::u16string(text.substr(first, text.find_last_not_of(u' ') - first + 1));
}

std::u16string Cut_AtNull(std::u16string_view text) {
  const size_t nul = text.find(u'\0');
  if (nul == text.npos) return std::u16string(text);
  return Trim_Spaces(text.substr(0, nul));
}

std::u16string Clean_Chars(const CodePage& page, std::u16string_view text) {
  const std::bitset<0x10000>& strays = Ansi_StrayChars(page);
  std::u16string out(text);
  for (char16_t& c : out) {
    // Replaced in place, so the length stays that of text.
    if (Is_Control(c) || strays.test(c)) c = u' ';
  }
  return out;
}

std::u16string Fold_OutsideBmp(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const bool pair = Pair_At(text, i);
    out += pair ? u'?' : text[i];
    // Skips a pair's second unit, so a pair followed by 'x' becomes "?x".
    i += pair;
  }
  return out;
}
