/*
 * Writes a file's bytes into an anonymous in-memory file and hands its descriptor and size to the
 * ID3v2 reader; also compares two records field by field.
 */
#include "tests/list/id3v2_memory_read.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

MemoryRead Read_Id3v2Bytes(const std::string& file, Id3v2FrameMemo* memo) {
  MemoryRead got{};
  const int fd = memfd_create("id3v2-bytes", MFD_CLOEXEC);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(static_cast<ssize_t>(file.size()), write(fd, file.data(), file.size()));
  std::string reason;
  // The reader's failure reason is dropped; callers see only Ok and the outputs.
  got.Ok = Read_Id3v2(fd, static_cast<int64_t>(file.size()), got.Tag, got.AudioStart, got.BytesRead, reason, memo);
  close(fd);
  return got;
}

bool Same_Record(const TagTexts& a, const TagTexts& b) {
  // Version is compared too, so identical texts under another tag version still differ.
  return a.Title == b.Title && a.Artist == b.Artist && a.Album == b.Album && a.Year == b.Year &&
         a.Comment == b.Comment && a.Track == b.Track && a.Genre == b.Genre && a.AlbumArtist == b.AlbumArtist &&
         a.Disc == b.Disc && a.Composer == b.Composer && a.Cover == b.Cover && a.Version == b.Version;
}
