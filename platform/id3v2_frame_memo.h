#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/id3v2_frames.h"

// What the tag library made of recent frames, by their bytes. The frames of
// one album repeat from file to file (artist, album, year, genre), and
// parsing a frame costs far more than comparing its bytes. One memo belongs
// to one thread of the probe engine (its ProbeWorker), which hands it to each
// read; nothing in it is shared.

constexpr size_t MemoSlots = 1024;
constexpr size_t MaxKeyBytes = 160;  ///< a text frame of 150 bytes; longer ones are rarely repeated

struct Id3v2MemoSlot {
  uint8_t Context = 0;  ///< 0: empty
  uint8_t KeySize = 0;
  uint8_t Key[MaxKeyBytes];
  FrameYield Frame;
};

struct Id3v2FrameMemo {
  std::array<Id3v2MemoSlot, MemoSlots> Slots;
  /// The library's header of a tag of each version (2, 3, 4), made the first
  /// time a read of this worker meets one: all of a tag's header its frames
  /// depend on.
  std::array<std::unique_ptr<TagLib::ID3v2::Header>, 3> Headers;
};

/// The number of bytes at the start of rest (rest_size bytes of the frame
/// data of a tag of the given version) that alone decide what the frame
/// there yields: the whole frame. 0 when more could count (flags that make
/// the library read past the frame, a 2.4 size the library may guess
/// otherwise, a frame cut short) or when the frame is too long to keep.
size_t Memo_Key(const uint8_t* rest, size_t rest_size, int version);

/// Copies into frame what memo kept for the key_size bytes at rest (from
/// Memo_Key, nonzero) in a tag of the same context (its version, plus 0x80
/// when the whole tag is unsynchronised); false when nothing was.
bool Memo_Find(const Id3v2FrameMemo& memo, const uint8_t* rest, size_t key_size, uint8_t context, FrameYield& frame);

/// Keeps in memo the frame the library made of those bytes, for later files.
void Memo_Keep(Id3v2FrameMemo& memo, const uint8_t* rest, size_t key_size, uint8_t context, const FrameYield& frame);
