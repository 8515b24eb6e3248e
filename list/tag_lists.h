#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "list/tag_records.h"
#include "list/tag_store.h"

// The working lists of one list run. The list of names always ends in
// exactly one empty slot, so a list of n names has n + 1 slots; the counts,
// not the lengths, say how many entries there are. A deque, because a
// million names must grow without ever being copied to a larger block.

/// The tagged files in probe order (until sorted).
extern TagStore TagEntries;
extern int32_t TaggedCount;
/// The whole names of the untagged files in probe order, then one empty
/// text; only the empty text where the list shows no names (the files are
/// counted all the same).
extern std::deque<std::u16string> UntaggedNames;
extern int32_t UntaggedCount;
/// Layout 5: the catalogue rows of every file probed, in probe order, as
/// the list file takes them.
extern std::string CatalogueRows;

/// Empties the tagged files (which keep their file names only where the
/// layout in force shows or sorts by them), makes the names one empty slot
/// (kept for the names to come only where ExportOnlyFilename lists them)
/// and both counts 0.
void Create_TagLists();

/// Appends name as the last untagged file's, where names are kept, and counts it.
void Add_Untagged(const std::u16string& name);

/// Gives back the memory of every list.
void Release_TagLists();
