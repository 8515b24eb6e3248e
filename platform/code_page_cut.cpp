#include "platform/code_page_cut.h"

#include "platform/code_page.h"

namespace {

bool Pair_At(std::u16string_view text, size_t i) {
  return text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
         text[i + 1] <= 0xDFFF;
}

}  // namespace

std::string Ansi_EncodeCut(std::u16string_view text, size_t max_bytes) {
  // A single-byte page gives each character one byte: the cut is known
  // before anything is encoded.
  if (AnsiCodePage_IsSingleByte()) {
    size_t end = 0;
    for (size_t chars = 0; end < text.size() && chars < max_bytes; ++chars) end += Pair_At(text, end) ? 2 : 1;
    return Ansi_Encode(text.substr(0, end));
  }
  std::string out;
  std::string bytes;
  for (size_t i = 0; i < text.size();) {
    const size_t units = Pair_At(text, i) ? 2 : 1;
    bytes.clear();
    Ansi_EncodeTo(text.substr(i, units), bytes);
    if (out.size() + bytes.size() > max_bytes) break;
    out += bytes;
    i += units;
  }
  return out;
}
