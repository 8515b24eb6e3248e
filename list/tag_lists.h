#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "list/tag_records.h"

// The working lists of one list run. Every list always ends in exactly one
// empty slot, so a list of n entries has n + 1 slots; the counts, not the
// lengths, say how many entries there are. Deques, because a million entries
// must grow without ever being copied to a larger block.

/// The tagged files in probe order (until sorted), then one all-zero slot.
extern std::deque<TagEntry> TagEntries;
extern int32_t TaggedCount;
/// The whole names of the untagged files in probe order, then one empty text.
extern std::deque<std::u16string> UntaggedNames;
extern int32_t UntaggedCount;
/// Layout 5: the catalogue rows of every file probed, in probe order, as
/// the list file takes them.
extern std::string CatalogueRows;

/// Makes every list one empty slot and both counts 0.
void Create_TagLists();

/// Gives back the memory of every list.
void Release_TagLists();
