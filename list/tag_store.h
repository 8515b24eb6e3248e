#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "list/tag_records.h"

// The tagged files of a run, each held once in few bytes: its tag's fields
// without the zero bytes that end them and, where the layout shows it, its
// file name without the spaces that fill it, one after another in large
// blocks. The list's order is a list of 32-bit places, which the sorts
// reorder; no record ever moves or is copied to a larger block. A text of a
// UTF-8 image (tag_records.h) is held as its bytes, up to 120 of them, like
// any field: a record takes what its texts take, and one in a code page no
// more than it always did.

struct TagStore {
  std::vector<std::unique_ptr<uint8_t[]>> Blocks;
  size_t Used = 0;              ///< bytes taken in the last block
  std::vector<uint32_t> Places;  ///< each entry's record, in list order: reorder these to sort
  bool KeepNames = true;         ///< false: every FileName reads back as spaces
  bool Utf8 = false;             ///< the list is written in UTF-8: names keep their pairs (Fill_FileName)
};

/// Appends entry as the last of store.
void Add_Tagged(TagStore& store, const TagEntry& entry);

/// The number of entries in store.
size_t Tagged_Size(const TagStore& store);

/// Entry i of store in list order, as it was added (its FileName all spaces
/// when the store keeps no names).
TagEntry Tagged_Entry(const TagStore& store, size_t i);

/// Empties store and gives its memory back; keep_names says whether the
/// entries added next keep their file names, utf8 whether they are listed in UTF-8.
void Reset_Tagged(TagStore& store, bool keep_names, bool utf8);
