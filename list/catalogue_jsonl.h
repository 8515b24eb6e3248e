#pragma once
#include <string_view>
#include <vector>

#include "list/catalogue_fields.h"
#include "list/catalogue_row.h"
#include "platform/list_file.h"

// Layout 5 as JSON Lines: one object per file probed, in probe order, its
// keys those of --fields in their order, in UTF-8 with LF line ends.

inline constexpr const char* CatalogueJsonFileName = "mp3-catalogue.jsonl";

/// Writes each record as one JSON object: a number (duration, bit rate,
/// size, ...; a year, track or disc that is digits alone) as a JSON number,
/// an empty value as null, any other value as a string.
void Write_CatalogueJsonl(ListFile& file, const std::vector<CatalogueField>& fields, const CatalogueRecords& records);
