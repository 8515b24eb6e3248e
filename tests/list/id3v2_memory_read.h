#pragma once
// A file's bytes through the ID3v2 reader, from a file that lives in memory.

#include <string>

#include "platform/id3v2_frame_memo.h"
#include "platform/id3v2_reader.h"

/// What the reader made of a file, where it found the audio, and whether
/// and how far it read.
struct MemoryRead {
  bool Ok;
  TagTexts Tag;
  int64_t AudioStart;
  int64_t BytesRead;
};

/// Reads the ID3v2 tag at the head of file (a whole file's bytes), through
/// memo, or parsing every frame afresh when it is null.
MemoryRead Read_Id3v2Bytes(const std::string& file, Id3v2FrameMemo* memo);

/// Whether two records hold the same texts, unit for unit, cover and version.
bool Same_Record(const TagTexts& a, const TagTexts& b);
