#include "list/catalogue_csv.h"

namespace {

/// Rows gather to this size before they go to the file.
constexpr size_t Piece = 1 << 16;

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

/// The rows of records, appended to out; each is written to file once out
/// holds a piece, when file is given.
void Add_Rows(std::string& out, const CatalogueRecords& records, bool spreadsheet, ListFile* file) {
  For_EachValue(
      records, [&](size_t column, std::string_view value) { Add_Value(out, column, value, spreadsheet); },
      [&] {
        out += "\r\n";
        if (file && out.size() >= Piece) {
          Write_Bytes(*file, out);
          out.clear();
        }
      });
}

std::string Header_Row(const std::vector<CatalogueField>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) Add_Value(line, i, Field_Name(fields[i]).Header, false);
  return line + "\r\n";
}

}  // namespace

void Write_CatalogueCsv(ListFile& file, const std::vector<CatalogueField>& fields, const CatalogueRecords& records,
                        bool spreadsheet) {
  // The catalogue is UTF-8 whatever the list file's own encoding, so its
  // bytes go in as they are.
  std::string out = spreadsheet ? "\xEF\xBB\xBF" : "";
  out += Header_Row(fields);
  Add_Rows(out, records, spreadsheet, &file);
  Write_Bytes(file, out);
}

std::string Catalogue_Line(const CatalogueRow& row, bool spreadsheet) {
  std::string line;
  CatalogueRecords record;
  Add_Record(record, Catalogue_Record(row, Default_CatalogueFields()));
  Add_Rows(line, record, spreadsheet, nullptr);
  return line;
}

void Write_CatalogueHeader(ListFile& file, bool spreadsheet) {
  Write_Bytes(file, (spreadsheet ? "\xEF\xBB\xBF" : "") + Header_Row(Default_CatalogueFields()));
}
