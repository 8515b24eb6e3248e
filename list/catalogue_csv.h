#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "list/catalogue_fields.h"
#include "list/catalogue_row.h"
#include "platform/list_file.h"

// Layout 5 as comma-separated values: one row per file probed, in probe
// order, in UTF-8 whatever the code page, RFC 4180 with CR LF rows and every
// value quoted.

inline constexpr const char* CatalogueFileName = "mp3-catalogue.csv";

/// Writes the header row of fields and then the records, each a row; for a
/// spreadsheet a UTF-8 byte-order mark first, by which spreadsheet programs
/// know the encoding, and a value beginning with = + - or @, which a
/// spreadsheet program would run as a formula, behind an apostrophe.
void Write_CatalogueCsv(ListFile& file, const std::vector<CatalogueField>& fields, const CatalogueRecords& records,
                        bool spreadsheet);

/// The bytes of one row of the default columns (Default_CatalogueFields),
/// ending in CR LF: what Write_CatalogueCsv writes for row.
std::string Catalogue_Line(const CatalogueRow& row, bool spreadsheet = false);

/// Writes the header row of the default columns, as Write_CatalogueCsv does.
void Write_CatalogueHeader(ListFile& file, bool spreadsheet = false);
