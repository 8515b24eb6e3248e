#include "list/catalogue_csv.h"

namespace {

/// Whether a spreadsheet program would take value for a formula.
bool Looks_LikeFormula(std::string_view value) {
  return !value.empty() && std::string_view("=+-@").find(value[0]) != std::string_view::npos;
}

void Add_Value(std::string& line, size_t column, std::string_view value, bool spreadsheet) {
  if (column > 0) line += ',';
  line += '"';
  if (spreadsheet && Looks_LikeFormula(value)) line += '\'';
  for (const char c : value) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

/// The header row of fields; for a spreadsheet, the byte-order mark first.
std::string Header_Row(const std::vector<CatalogueField>& fields, bool spreadsheet) {
  std::string line = spreadsheet ? "\xEF\xBB\xBF" : "";
  for (size_t i = 0; i < fields.size(); ++i) Add_Value(line, i, Field_Name(fields[i]).Header, false);
  return line + "\r\n";
}

}  // namespace

void Write_CatalogueCsv(ListFile& file, const std::vector<CatalogueField>& fields, const CatalogueRecords& records,
                        bool spreadsheet) {
  // The catalogue is UTF-8 whatever the list file's own encoding, so its
  // bytes go in as they are.
  Write_Records(
      file, Header_Row(fields, spreadsheet), records,
      [&](std::string& out, size_t column, std::string_view value) { Add_Value(out, column, value, spreadsheet); },
      [](std::string& out) { out += "\r\n"; });
}

std::string Catalogue_Line(const CatalogueRow& row, bool spreadsheet) {
  std::string line;
  CatalogueRecords record;
  Add_Record(record, Catalogue_Record(row, Default_CatalogueFields()));
  For_EachValue(
      record, [&](size_t column, std::string_view value) { Add_Value(line, column, value, spreadsheet); },
      [&] { line += "\r\n"; });
  return line;
}

void Write_CatalogueHeader(ListFile& file, bool spreadsheet) {
  Write_Bytes(file, Header_Row(Default_CatalogueFields(), spreadsheet));
}
