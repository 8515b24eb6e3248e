#include "platform/id3v2_frame_memo.h"

#include "platform/id3v2_sizes.h"

#include <cstring>

#include "platform/probe_slot.h"

namespace {

/// FNV-1a over the key bytes.
size_t Slot_Of(const uint8_t* key, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ key[i]) * 16777619u;
  return hash % MemoSlots;
}

}  // namespace

size_t Memo_Key(const uint8_t* rest, size_t rest_size, int version) {
  const size_t header = version < 3 ? 6 : 10;
  if (rest_size < header) return 0;
  uint32_t size = 0;
  if (version < 3) {
    size = Big_Endian(rest + 3, 3);
  } else {
    // Compression, a data length, encryption and the like: the library then
    // takes lengths from the frame's body and may read on past the frame.
    if (rest[8] != 0 || rest[9] != 0) return 0;
    if (version == 3) size = Big_Endian(rest + 4, 4);
    // A 2.4 size above 127 is checked against what follows the frame, as
    // some taggers write plain sizes there.
    else if (rest[4] == 0 && rest[5] == 0 && rest[6] == 0 && rest[7] < 0x80) size = rest[7];
    else return 0;
  }
  if (size == 0 || size > rest_size - header || header + size > MaxKeyBytes) return 0;
  return header + size;
}

bool Memo_Find(const Id3v2FrameMemo& memo, const uint8_t* rest, size_t key_size, uint8_t context, FrameYield& frame) {
  const Id3v2MemoSlot& slot = memo.Slots[Slot_Of(rest, key_size)];
  if (slot.Context != context || slot.KeySize != key_size || std::memcmp(slot.Key, rest, key_size) != 0)
    return false;
  frame = slot.Frame;
  return true;
}

void Memo_Keep(Id3v2FrameMemo& memo, const uint8_t* rest, size_t key_size, uint8_t context, const FrameYield& frame) {
  Id3v2MemoSlot& slot = memo.Slots[Slot_Of(rest, key_size)];
  slot.Context = context;
  slot.KeySize = static_cast<uint8_t>(key_size);
  std::memcpy(slot.Key, rest, key_size);
  slot.Frame = frame;
}

void Id3v2FrameMemoFree::operator()(Id3v2FrameMemo* memo) const { delete memo; }
