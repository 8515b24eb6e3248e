#pragma once
#include <taglib/tiostream.h>

#include <cstdint>
#include <string>

// The tag library's view of a file the caller has opened: reads go through
// pread at the stream's own position, so the descriptor's offset is never
// moved, and stop at a budget of bytes, so that a file whose headers claim
// huge blocks cannot make the library read all of it. Nothing is written.

class DescriptorStream : public TagLib::IOStream {
 public:
  /// A stream over the open file fd, length bytes long, named name (kept by
  /// pointer: it must outlive the stream), that hands out at most cap bytes.
  DescriptorStream(int fd, int64_t length, const char* name, int64_t cap);

  /// The bytes at the position, fewer at the end of the file; none once
  /// they would take the bytes read past the cap, or when the read fails.
  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector&) override {}
  void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
  void removeBlock(unsigned long, unsigned long) override {}
  void truncate(long) override {}
  bool readOnly() const override { return true; }
  bool isOpen() const override { return true; }
  TagLib::FileName name() const override { return Name; }
  void seek(long offset, Position p = Beginning) override;
  long tell() const override { return static_cast<long>(At); }
  long length() override { return static_cast<long>(Length); }

  /// The bytes read so far.
  int64_t Read() const { return BytesRead; }
  /// Whether a read was refused for the cap.
  bool Capped() const { return OverCap; }
  /// The errno of the first read that failed; 0 while none has.
  int Error() const { return FirstError; }

 private:
  int Fd;
  int64_t Length;
  const char* Name;
  int64_t Cap;
  int64_t At = 0;
  int64_t BytesRead = 0;
  bool OverCap = false;
  int FirstError = 0;
};
