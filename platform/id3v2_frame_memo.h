#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/id3v2_frames.h"

// What the tag library made of recent frames, by their bytes. The frames of
// one album repeat from file to file (artist, album, year, genre), and
// parsing a frame costs far more than comparing its bytes.

/// The number of bytes at the start of rest (rest_size bytes of the frame
/// data of a tag of the given version) that alone decide what the frame
/// there yields: the whole frame. 0 when more could count (flags that make
/// the library read past the frame, a 2.4 size the library may guess
/// otherwise, a frame cut short) or when the frame is too long to keep.
size_t Memo_Key(const uint8_t* rest, size_t rest_size, int version);

/// Copies into frame what was kept for the key_size bytes at rest (from
/// Memo_Key, nonzero) in a tag of the same context (its version, plus 0x80
/// when the whole tag is unsynchronised); false when nothing was.
bool Memo_Find(const uint8_t* rest, size_t key_size, uint8_t context, FrameYield& frame);

/// Keeps frame, which the library made of those bytes, for this thread's later files.
void Memo_Keep(const uint8_t* rest, size_t key_size, uint8_t context, const FrameYield& frame);
