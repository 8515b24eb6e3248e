#include "list/tag_store.h"

#include <algorithm>
#include <cstring>

namespace {

/// A record never spans two blocks: a place is its block and its offset.
constexpr int OffsetBits = 20;
constexpr size_t BlockSize = size_t{1} << OffsetBits;

/// The fields as a record holds them, each trimmed of the zero bytes that
/// end it and led by its length. The tail comes first: its byte past the end
/// says where the others lie (Field_Bytes), in the record as in the image.
constexpr TagField Fields[] = {Tail, Id, Title, Artist, Album, Year, Comment};

/// The longest record of an image encoded as image is: every field whole, a
/// name of 30 UTF-16 units. A block keeps room for it, and no more, so a list
/// in a code page wastes no more of a block's end than it ever did.
size_t Longest_Record(const TagImage& image) {
  size_t bytes = std::size(Fields) + 1 + 2 * FileNameWidth;
  for (const TagField& field : Fields) bytes += Field_Bytes(image, field).size();
  return bytes;
}

constexpr size_t PrefetchAhead = 8;

const uint8_t* Record(const TagStore& store, uint32_t place) {
  return store.Blocks[place >> OffsetBits].get() + (place & (BlockSize - 1));
}

size_t Trimmed(const uint8_t* bytes, size_t width) {
  while (width > 0 && bytes[width - 1] == 0) --width;
  return width;
}

uint8_t* Room(TagStore& store, size_t bytes) {
  if (store.Blocks.empty() || store.Used + bytes > BlockSize) {
    store.Blocks.push_back(std::make_unique<uint8_t[]>(BlockSize));
    store.Used = 0;
  }
  return store.Blocks.back().get() + store.Used;
}

}  // namespace

void Add_Tagged(TagStore& store, const TagEntry& entry) {
  uint8_t* const start = Room(store, Longest_Record(entry.Image));
  uint8_t* at = start;
  for (const TagField& field : Fields) {
    const std::span<const uint8_t> bytes = Field_Bytes(entry.Image, field);
    const size_t kept = Trimmed(bytes.data(), bytes.size());
    *at++ = static_cast<uint8_t>(kept);
    at = std::copy_n(bytes.data(), kept, at);
  }
  size_t units = 0;
  if (store.KeepNames) {
    units = FileNameWidth;
    while (units > 0 && entry.FileName[units - 1] == u' ') --units;
  }
  *at++ = static_cast<uint8_t>(units);
  std::memcpy(at, entry.FileName.data(), units * sizeof(char16_t));
  at += units * sizeof(char16_t);
  store.Places.push_back(static_cast<uint32_t>((store.Blocks.size() - 1) << OffsetBits | store.Used));
  store.Used += static_cast<size_t>(at - start);
}

size_t Tagged_Size(const TagStore& store) { return store.Places.size(); }

TagEntry Tagged_Entry(const TagStore& store, size_t i) {
  // Entries are read in list order, and after a sort their records lie
  // anywhere: the record a few places on is fetched while this one is read.
  if (i + PrefetchAhead < store.Places.size()) __builtin_prefetch(Record(store, store.Places[i + PrefetchAhead]));
  const uint8_t* at = Record(store, store.Places[i]);
  TagEntry entry{};
  for (const TagField& field : Fields) {
    const size_t kept = *at++;
    std::copy_n(at, kept, Field_Bytes(entry.Image, field).data());
    at += kept;
  }
  const size_t units = *at++;
  std::memcpy(entry.FileName.data(), at, units * sizeof(char16_t));
  std::fill(entry.FileName.begin() + static_cast<long>(units), entry.FileName.end(), u' ');
  return entry;
}

void Reset_Tagged(TagStore& store, bool keep_names, bool utf8) {
  store = TagStore{};
  store.KeepNames = keep_names;
  store.Utf8 = utf8;
}
