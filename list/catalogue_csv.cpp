#include "list/catalogue_csv.h"

#include <algorithm>

#include "list/text_cleaning.h"
#include "platform/control_chars.h"
#include "platform/utf8.h"

namespace {

constexpr size_t ColumnCount = 10;
const std::u16string_view Header[ColumnCount] = {u"Folder", u"File Name", u"Title", u"Artist", u"Album",
                                                 u"Year",   u"Comment",   u"Track", u"Genre",  u"Tag"};

/// A value as the catalogue holds it: every control character (the NULs that
/// fill ID3v1 fields among them) a space, then the spaces at both ends gone.
std::u16string Clean_Value(std::u16string_view text) {
  std::u16string value(text);
  std::replace_if(value.begin(), value.end(), [](char16_t c) { return Is_Control(c); }, u' ');
  return Trim_Spaces(value);
}

/// Whether a spreadsheet program would take value for a formula.
bool Looks_LikeFormula(std::u16string_view value) {
  return !value.empty() && std::u16string_view(u"=+-@").find(value[0]) != std::u16string_view::npos;
}

/// The values quoted and joined by commas, without a line end.
std::string Row_Bytes(const std::u16string_view* values, bool spreadsheet) {
  std::string line;
  for (size_t i = 0; i < ColumnCount; ++i) {
    if (i > 0) line += ',';
    line += '"';
    const std::u16string value = Clean_Value(values[i]);
    if (spreadsheet && Looks_LikeFormula(value)) line += '\'';
    for (char c : Utf8_Encode(value)) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line;
}

std::string Row_Bytes(const CatalogueRow& row, bool spreadsheet) {
  const TagTexts& tag = row.Tag;
  const std::u16string version = Utf8_Decode(TagVersionNames[tag.Version]);
  const std::u16string_view values[ColumnCount] = {row.Folder, row.FileName, tag.Title,   tag.Artist,
                                                   tag.Album,  tag.Year,     tag.Comment, tag.Track,
                                                   tag.Genre,  version};
  return Row_Bytes(values, spreadsheet);
}

/// The catalogue is UTF-8 with CR LF rows whatever the list file's own
/// encoding, so its bytes go in as they are.
void Write_RowBytes(ListFile& file, const std::string& bytes) { Write_Bytes(file, bytes + "\r\n"); }

}  // namespace

std::string Catalogue_Folder(std::string_view mp3_folder, std::string_view folder) {
  std::string_view below = folder.substr(std::min(mp3_folder.size(), folder.size()));
  while (below.ends_with('/')) below.remove_suffix(1);
  return below.empty() ? "." : std::string(below);
}

const TagTexts& Catalogued_Tag(const TagTexts& id3v2, const TagTexts& id3v1) {
  return id3v2.Version != NoTag ? id3v2 : id3v1;
}

std::string Catalogue_Line(const CatalogueRow& row, bool spreadsheet) {
  return Row_Bytes(row, spreadsheet) + "\r\n";
}

void Write_CatalogueHeader(ListFile& file, bool spreadsheet) {
  if (spreadsheet) Write_Bytes(file, "\xEF\xBB\xBF");
  Write_RowBytes(file, Row_Bytes(Header, false));
}
