#include "list/catalogue_jsonl.h"

#include <algorithm>
#include <string>

#include "list/catalogue_row.h"

namespace {

/// Digits alone, few enough for any reader's integers.
bool Plain_Number(std::string_view value) {
  return !value.empty() && value.size() <= 15 &&
         std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// A JSON number: digits without the leading zeros JSON forbids, or a
/// duration with its decimals.
void Add_Number(std::string& out, std::string_view value) {
  while (value.size() > 1 && value[0] == '0' && value[1] != '.') value.remove_prefix(1);
  out += value;
}

/// A JSON string. Values hold no control characters; a quote and a
/// backslash are escaped, the rest is UTF-8 as it stands.
void Add_String(std::string& out, std::string_view value) {
  out += '"';
  for (const char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void Add_Value(std::string& out, const CatalogueFieldName& name, std::string_view value) {
  if (value.empty()) out += "null";
  else if (name.Kind == FieldKind::Number || (name.Kind == FieldKind::MaybeNumber && Plain_Number(value)))
    Add_Number(out, value);
  else Add_String(out, value);
}

}  // namespace

void Write_CatalogueJsonl(ListFile& file, const std::vector<CatalogueField>& fields, const CatalogueRecords& records) {
  Write_Records(
      file, std::string(), records,
      [&](std::string& out, size_t column, std::string_view value) {
        const CatalogueFieldName& name = Field_Name(fields[column]);
        out += column == 0 ? "{" : ",";
        Add_String(out, name.Key);
        out += ':';
        Add_Value(out, name, value);
      },
      [&](std::string& out) { out += fields.empty() ? "{}\n" : "}\n"; });
}
