#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "list/flag.h"
#include "list/tag_records.h"
#include "list/tag_store.h"
#include "platform/list_file.h"

/// Writes the whole of "mp3.txt" in layout 0-3, its texts read in page: the header line, an empty
/// line, one line of fixed-width columns per tagged entry and, when
/// exportOnlyFilename is True, the section naming the untagged files.
/// names must be as Sort_NameList leaves them (the empty slot first).
void Write_TextList(ListFile& file, const CodePage& page, int layout, const TagStore& entries,
                    int32_t taggedCount, const std::deque<std::u16string>& names,
                    int32_t untaggedCount, Flag exportOnlyFilename);

/// The lines that open and close the section of untagged files.
extern const char16_t* const NoID3Opening;
extern const char16_t* const NoID3Closing;
