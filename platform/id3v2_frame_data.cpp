#include "platform/id3v2_frame_data.h"

#include <errno.h>

#include <algorithm>

#include "platform/file_read.h"

namespace {

/// Read at a time: a whole ordinary tag's texts in one read, a few pages.
constexpr size_t ChunkSize = 8192;

}  // namespace

Id3v2FrameData::Id3v2FrameData(int fd, int64_t start, int64_t length, bool unsynchronised, int64_t& bytes_read,
                               int& error)
    : Fd(fd), Start(start), Length(length), Unsynchronised(unsynchronised), BytesRead(bytes_read), Error(error) {}

bool Id3v2FrameData::Refill(int64_t raw_pos, size_t count) {
  Raw.resize(static_cast<size_t>(std::clamp<int64_t>(Length - raw_pos, 0, static_cast<int64_t>(count))));
  const int64_t got = Raw.empty() ? 0 : Read_FdBytes(Fd, Start + raw_pos, reinterpret_cast<uint8_t*>(Raw.data()),
                                                     Raw.size());
  if (got < 0) Error = errno;
  Raw.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
  BytesRead += static_cast<int64_t>(Raw.size());
  // A file cut short since it was measured ends the data where it ends.
  if (Raw.size() < count) Length = std::min(Length, raw_pos + static_cast<int64_t>(Raw.size()));
  RawAt = raw_pos;
  return !Raw.empty();
}

bool Id3v2FrameData::Decode_Until(int64_t end) {
  while (WindowAt + static_cast<int64_t>(Window.size()) < end) {
    if (RawUsed >= Raw.size()) {
      // At the end, the chunk is empty and stays so.
      RawUsed = 0;
      if (Error != 0 || !Refill(RawDone, ChunkSize)) return false;
    }
    // Drop what was decoded before the mark once the window grows: a frame
    // passed over is decoded a chunk at a time, never held whole.
    if (Window.size() >= ChunkSize && Mark > WindowAt) {
      const size_t gone = static_cast<size_t>(std::min<int64_t>(Mark - WindowAt, static_cast<int64_t>(Window.size())));
      Window.erase(0, gone);
      WindowAt += static_cast<int64_t>(gone);
    }
    const auto b = static_cast<uint8_t>(Raw[RawUsed++]);
    ++RawDone;
    if (AfterFf && b == 0) {
      AfterFf = false;
      continue;
    }
    AfterFf = b == 0xFF;
    Window += static_cast<char>(b);
  }
  return true;
}

std::string Id3v2FrameData::Bytes(int64_t pos, size_t count) {
  if (Unsynchronised) {
    Decode_Until(pos + static_cast<int64_t>(count));
    if (pos < WindowAt) return {};
    const size_t from = static_cast<size_t>(pos - WindowAt);
    return from < Window.size() ? Window.substr(from, count) : std::string();
  }
  if (pos >= Length || Error != 0) return {};
  const int64_t end = std::min(Length, pos + static_cast<int64_t>(count));
  if (pos < RawAt || end > RawAt + static_cast<int64_t>(Raw.size())) Refill(pos, std::max(count, ChunkSize));
  if (pos < RawAt) return {};
  const size_t from = static_cast<size_t>(pos - RawAt);
  return from < Raw.size() ? Raw.substr(from, static_cast<size_t>(end - pos)) : std::string();
}

bool Id3v2FrameData::Reaches(int64_t end) {
  if (!Unsynchronised) return end <= Length;
  return Decode_Until(end);
}

void Id3v2FrameData::Forget_Before(int64_t pos) { Mark = std::max(Mark, pos); }
