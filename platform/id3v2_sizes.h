#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The sizes an ID3v2 tag writes into its bytes, read as the tag library reads
// them. Each takes the bytes at the position given, which must be there.

/// count bytes as one number, the first the most significant.
inline uint32_t Big_Endian(const uint8_t* bytes, int count) {
  uint32_t n = 0;
  for (int i = 0; i < count; ++i) n = n << 8 | bytes[i];
  return n;
}

/// A 2.4 size of four bytes: synchsafe (seven bits a byte), unless a byte has
/// its top bit set, when the tagger wrote it plain.
inline uint32_t Synchsafe_Size(const uint8_t* bytes) {
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) {
    if (bytes[i] & 0x80) return Big_Endian(bytes, 4);
    n = n << 7 | bytes[i];
  }
  return n;
}

/// The bytes of b from at, as the size readers take them.
inline const uint8_t* Bytes_At(const std::string& b, size_t at) {
  return reinterpret_cast<const uint8_t*>(b.data() + at);
}
