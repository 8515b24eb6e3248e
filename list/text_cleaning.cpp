#include "list/text_cleaning.h"

#include <bitset>
#include <memory>

#include "platform/code_page.h"

namespace {

struct CleanSet {
  int CodePage;
  std::bitset<0x10000> Chars;
};

/// The characters Clean_Chars replaces, built once per code page.
const std::bitset<0x10000>& Replaced_Chars() {
  static std::unique_ptr<CleanSet> set;
  if (!set || set->CodePage != AnsiCodePage()) {
    set = std::make_unique<CleanSet>();
    set->CodePage = AnsiCodePage();
    for (int b = 0; b < 256; ++b) {
      if (b <= 31 || (b >= 127 && b <= 159) || b >= 224) set->Chars.set(Ansi_CharOf(uint8_t(b)));
    }
  }
  return set->Chars;
}

}  // namespace

std::u16string Trim_Spaces(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == text.npos) return std::u16string();
  return std::u16string(text.substr(first, text.find_last_not_of(u' ') - first + 1));
}

std::u16string Cut_AtNull(std::u16string_view text) {
  const size_t nul = text.find(u'\0');
  if (nul == text.npos) return std::u16string(text);
  return Trim_Spaces(text.substr(0, nul));
}

std::u16string Clean_Chars(std::u16string_view text) {
  const std::bitset<0x10000>& replaced = Replaced_Chars();
  std::u16string out(text);
  for (char16_t& c : out) {
    if (replaced.test(c)) c = u' ';
  }
  return out;
}
