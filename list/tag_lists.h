#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "list/catalogue_row.h"
#include "list/settings.h"
#include "list/tag_records.h"
#include "list/tag_store.h"

// The working lists of one list run, owned by the run. The list of names
// always ends in exactly one empty slot, so a list of n names has n + 1
// slots; the counts, not the lengths, say how many entries there are. A
// deque, because a million names must grow without ever being copied to a
// larger block.

struct TagLists {
  /// The tagged files in probe order (until sorted).
  TagStore TagEntries;
  int32_t TaggedCount = 0;
  /// The whole names of the untagged files in probe order, then one empty
  /// text; only the empty text where the list shows no names (the files are
  /// counted all the same).
  std::deque<std::u16string> UntaggedNames{std::u16string()};
  int32_t UntaggedCount = 0;
  /// Layout 5: the catalogue records of every file probed, in probe order.
  CatalogueRecords CatalogueRows;
  /// Whether tagged files are kept for the list (the catalogue only counts them).
  bool KeepTagged = true;
  /// Whether untagged names are kept for the list.
  bool KeepUntaggedNames = true;
};

/// Makes lists ready for a run with settings: the tagged files keep their
/// file names only where the layout shows or sorts by them, untagged names
/// are kept only where ExportOnlyFilename lists them.
void Create_TagLists(TagLists& lists, const ListSettings& settings);

/// Appends name as the last untagged file's, where names are kept, and counts it.
void Add_Untagged(TagLists& lists, const std::u16string& name);
