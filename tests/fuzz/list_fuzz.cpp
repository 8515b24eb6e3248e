// Fuzz target: random tag bytes, file names and code pages through the text
// functions and both list writers. Whatever the input, every entry must stay
// on one line, every entry line of a text layout has the layout's length in
// every code page, no control character is left, and nothing may crash.
//
// Input: [code page][layout and options][128 tag bytes][names separated by '/']

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "list/csv_list.h"
#include "list/probe_tag.h"
#include "list/text_cleaning.h"
#include "list/text_list.h"
#include "platform/code_page.h"
#include "platform/utf8.h"

namespace {

const int CodePages[] = {1252, 1251, 1250, 1258, 874, 932, 936, 949, 950, 1253, 1255, 1257};

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  abort();
}

std::string ScratchFolder;  // empty until the first input needs it

void Remove_Scratch_Folder() { std::filesystem::remove_all(ScratchFolder); }

std::string Scratch_Folder() {
  if (ScratchFolder.empty()) {
    char pattern[] = "/tmp/quaveron-fuzz-XXXXXX";
    ScratchFolder = std::string(mkdtemp(pattern)) + "/";
    std::atexit(Remove_Scratch_Folder);
  }
  return ScratchFolder;
}

std::string Read_All(const std::string& path) {
  std::string content;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) content.append(buffer, n);
    std::fclose(f);
  }
  return content;
}

/// The lines of a list file, each checked to end in CR LF with no lone CR or LF inside.
std::vector<std::string> Checked_Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    Check(end != std::string::npos, "every line ends in CR LF");
    const std::string line = text.substr(at, end - at);
    Check(line.find_first_of("\r\n") == std::string::npos, "no line break inside a line");
    lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

void Check_TextFunctions(const CodePage& page, const TagImage& image) {
  for (TagField field : {Title, Artist, Album, Year, Comment}) {
    const std::u16string text = Field_Text(page, image, field);
    if (CodePage_IsSingleByte(page)) Check(text.size() == field.Width, "one character per byte");
    const std::u16string clean = Clean_Chars(page, text);
    Check(clean.size() == text.size(), "cleaning keeps the length");
    for (char16_t c : clean) Check(c >= 0x20 && (c < 0x7F || c > 0x9F), "no control character left");
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      const bool replaceable = c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xDC00 && c <= 0xDFFF);
      Check(clean[i] == c || replaceable, "every real character stays");
    }
    const std::string raw(reinterpret_cast<const char*>(image.data()) + field.Offset, field.Width);
    if (CodePage_IsSingleByte(page)) Check(Ansi_Encode(page, text) == raw, "every byte is written back as itself");
    Check(Ansi_Encode(page, clean).size() == field.Width, "a cleaned column keeps the field's bytes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int code_page = CodePages[data[0] % (sizeof CodePages / sizeof *CodePages)];
  // One page a code page for the whole run: opening one costs far more than a case.
  static std::map<int, CodePage> pages;
  CodePage& page = pages[code_page];
  if (!page.Tables && !Open_CodePage(code_page, page)) return 0;
  const int layout = data[1] % 5;
  const Flag untagged = data[1] & 0x80 ? True : False;
  data += 2;
  size -= 2;

  TagImage image{};
  std::memcpy(image.data(), data, std::min<size_t>(size, 128));
  std::memcpy(image.data(), "TAG", 3);
  const std::string rest(reinterpret_cast<const char*>(data) + std::min<size_t>(size, 128),
                         size - std::min<size_t>(size, 128));
  Check_TextFunctions(page, image);

  // Names as a folder would hand them over: not empty, no "/" or NUL, trimmed.
  TagStore entries;
  std::deque<std::u16string> names{u""};
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    std::string bytes = rest.substr(start, end - start);
    std::erase(bytes, '\0');
    const std::u16string name = Trim_Spaces(Utf8_Decode(bytes));
    start = end + 1;
    if (name.empty()) continue;
    TagEntry entry{image, {}};
    Fill_FileName(entry, name);
    Add_Tagged(entries, entry);
    names.push_back(name);
  }
  const int32_t count = static_cast<int32_t>(Tagged_Size(entries));

  const std::string path = Scratch_Folder() + (layout == 4 ? "mp3.csv" : "mp3.txt");
  ListFile file;
  std::string reason;
  Check(Open_ListFile(file, path, reason), "the scratch list opens");
  file.Page = &page;
  if (layout == 4) Write_CsvList(file, page, entries, count, names, count, untagged);
  else Write_TextList(file, page, layout, entries, count, names, count, untagged);
  Check(Close_ListFile(file, reason), "the scratch list is written");

  const std::vector<std::string> lines = Checked_Lines(Read_All(path));
  const size_t section = untagged != True ? 0 : layout == 4 ? 4 + count : layout == 1 || layout == 2 ? 7 + count : 6 + count;
  Check(lines.size() == 2 + count + section, "one line per entry and per untagged name");
  if (layout < 4) {
    // Whatever the names and the code page: columns of 30 bytes, the file
    // name's of 28, so every entry line of a layout has the same length.
    const size_t widths[] = {96, 96, 94, 129};
    for (int32_t i = 0; i < count; ++i) Check(lines[2 + i].size() == widths[layout], "entry lines keep their width");
  }
  return 0;
}
