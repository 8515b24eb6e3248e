#pragma once
#include <deque>
#include <string>

#include "list/tag_records.h"
#include "list/tag_store.h"
#include "platform/code_page.h"

// The four sorts that put the lists in order before a list file is written.
// Each compares keys built once per element: the source text without spaces
// at its ends, lower-cased, held at a fixed width filled with spaces, compared
// by UTF-16 code values. Equal keys keep their order.

/// Sorts the untagged names (all slots); the empty slot always ends first.
void Sort_NameList(std::deque<std::u16string>& names);

/// Sorts the tagged entries by FileName.
void Sort_ByFileName(TagStore& entries);

/// Sorts the tagged entries by Title, read in page.
void Sort_ByTitle(TagStore& entries, const CodePage& page);

/// Sorts the tagged entries by Artist, read in page.
void Sort_ByArtist(TagStore& entries, const CodePage& page);
