#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "list/flag.h"
#include "list/tag_records.h"
#include "list/tag_store.h"
#include "platform/list_file.h"

/// Writes the whole of "mp3.csv", its texts read in page: a header row, a row of empty values, one
/// row of six values per tagged entry and, when exportOnlyFilename is True,
/// the rows naming the untagged files. names must be as Sort_NameList leaves
/// them (the empty slot first).
void Write_CsvList(ListFile& file, const CodePage& page, const TagStore& entries, int32_t taggedCount,
                   const std::deque<std::u16string>& names, int32_t untaggedCount,
                   Flag exportOnlyFilename);
