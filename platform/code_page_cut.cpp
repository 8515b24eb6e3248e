#include "platform/code_page_cut.h"

#include "platform/utf16.h"

std::string Ansi_EncodeCut(const CodePage& page, std::u16string_view text, size_t max_bytes) {
  // A single-byte page gives each character one byte: the cut is known
  // before anything is encoded.
  if (CodePage_IsSingleByte(page)) {
    size_t end = 0;
    for (size_t chars = 0; end < text.size() && chars < max_bytes; ++chars) end += Char_Units(text, end);
    return Ansi_Encode(page, text.substr(0, end));
  }
  std::string out;
  std::string bytes;
  for (size_t i = 0; i < text.size();) {
    const size_t units = Char_Units(text, i);
    bytes.clear();
    Ansi_EncodeTo(page, text.substr(i, units), bytes);
    if (out.size() + bytes.size() > max_bytes) break;
    out += bytes;
    i += units;
  }
  return out;
}
