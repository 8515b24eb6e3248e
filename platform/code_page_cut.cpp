#include "platform/code_page_cut.h"

#include "platform/code_page.h"

std::string Ansi_EncodeCut(std::u16string_view text, size_t max_bytes) {
  std::string out;
  std::string bytes;
  for (size_t i = 0; i < text.size();) {
    const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    const size_t units = pair ? 2 : 1;
    bytes.clear();
    Ansi_EncodeTo(text.substr(i, units), bytes);
    if (out.size() + bytes.size() > max_bytes) break;
    out += bytes;
    i += units;
  }
  return out;
}
