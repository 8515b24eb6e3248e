#include "list/text_cleaning.h"

#include <bitset>
#include <memory>

#include "platform/code_page.h"
#include "platform/control_chars.h"

namespace {

struct CleanSet {
  int CodePage;
  std::bitset<0x10000> Chars;
};

/// A double-byte page's stand-in for a byte it does not define: a lone
/// surrogate, which no real character is.
bool Is_StandIn(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

/// A byte that a tag of a double-byte page holds only as a stray byte: a lead
/// byte without its second byte, or an undefined byte of 0x80-0x9F or
/// 0xE0-0xFF (the ranges in which the lead bytes lie).
bool Is_StrayByte(uint8_t b) {
  return Ansi_IsLeadByte(b) || (b >= 0x80 && b <= 0x9F) || b >= 0xE0;
}

/// The characters Clean_Chars replaces, built once per code page: control
/// characters, whatever byte they came from, and the stand-ins of stray
/// bytes. Every real character of the page stays.
const std::bitset<0x10000>& Replaced_Chars() {
  static std::unique_ptr<CleanSet> set;
  if (!set || set->CodePage != AnsiCodePage()) {
    set = std::make_unique<CleanSet>();
    set->CodePage = AnsiCodePage();
    for (char32_t c = 0; c <= 0x9F; ++c) {
      if (Is_Control(static_cast<char16_t>(c))) set->Chars.set(c);
    }
    for (int b = 0x80; b < 256 && !AnsiCodePage_IsSingleByte(); ++b) {
      const char16_t c = Ansi_CharOf(static_cast<uint8_t>(b));
      if (Is_StandIn(c) && Is_StrayByte(static_cast<uint8_t>(b))) set->Chars.set(c);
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

std::u16string Fold_OutsideBmp(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    out += pair ? u'?' : text[i];
    i += pair;
  }
  return out;
}
