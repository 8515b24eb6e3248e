/*
 * Serves the tag library's reads from an open descriptor at the stream's own position, counting
 * every byte handed out against the cap.
 */
#include "platform/descriptor_stream.h"

#include <errno.h>

#include <algorithm>

#include "platform/file_read.h"

DescriptorStream::DescriptorStream(int fd, int64_t length, const char* name, int64_t cap)
    : Fd(fd), Length(std::max<int64_t>(length, 0)), Name(name), Cap(cap) {}

TagLib::ByteVector DescriptorStream::readBlock(unsigned long length) {
  // Reads are clipped to the bytes before Length: with Length 100, At 90 and length 20, wanted is
  // 10.
  const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(length), std::max<int64_t>(Length - At, 0));
  if (wanted <= 0) return {};
  // A read that would pass the cap is refused whole, not shortened, and OverCap stays set.
  if (BytesRead + wanted > Cap) {
    OverCap = true;
    return {};
  }
  TagLib::ByteVector bytes(static_cast<unsigned int>(wanted), '\0');
  const int64_t got = Read_FdBytes(Fd, At, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<size_t>(wanted));
  if (got < 0) {
    // Only the first failure's errno is kept.
    if (FirstError == 0) FirstError = errno;
    return {};
  }
  bytes.resize(static_cast<unsigned int>(got));
  At += got;
  BytesRead += got;
  return bytes;
}

void DescriptorStream::seek(long offset, Position p) {
  const int64_t base = p == Beginning ? 0 : p == Current ? At : Length;
  // Like a file, the stream may stand past its end (reads there give nothing),
  // but not before its start.
  At = std::max<int64_t>(base + offset, 0);
}
