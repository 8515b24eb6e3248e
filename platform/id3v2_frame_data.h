#pragma once
#include <cstdint>
#include <string>

// The frame data of an ID3v2 tag (its body after any extended header), read
// from the open file piece by piece as the walk over the frames asks for it,
// so that a frame nobody reads is passed over without being read. A tag of
// 2.2 or 2.3 unsynchronised as a whole is decoded on the way (each 0xFF 0x00
// read as 0xFF), forward only, a chunk at a time.
class Id3v2FrameData {
 public:
  /// The data of length bytes at start in fd (fewer when the file ends
  /// first); bytes_read grows by what is read and error takes the errno of a
  /// failed read, both owned by the caller.
  Id3v2FrameData(int fd, int64_t start, int64_t length, bool unsynchronised, int64_t& bytes_read, int& error);

  /// Up to count bytes from pos on, fewer where the data ends. Unsynchronised
  /// data never gives bytes before a position passed to Forget_Before.
  std::string Bytes(int64_t pos, size_t count);

  /// Whether the data holds at least end bytes.
  bool Reaches(int64_t end);

  /// The caller asks for no byte before pos again: what unsynchronised data
  /// kept of them may go.
  void Forget_Before(int64_t pos);

 private:
  bool Refill(int64_t raw_pos, size_t count);
  bool Decode_Until(int64_t end);

  int Fd;
  int64_t Start, Length;
  bool Unsynchronised;
  int64_t& BytesRead;
  int& Error;
  std::string Raw;      ///< the last chunk read, from RawAt on
  int64_t RawAt = -1;
  // Unsynchronised data: the decoded bytes from WindowAt on, and how far the
  // raw bytes are decoded.
  std::string Window;
  int64_t WindowAt = 0, Mark = 0, RawDone = 0;
  size_t RawUsed = 0;
  bool AfterFf = false;
};
