#include "platform/id3v2_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "list/catalogue_csv.h"
#include "list/id3v1_texts.h"
#include "list/tag_records.h"
#include "platform/code_page.h"
#include "platform/file_read.h"
#include "tests/list/fixtures.h"
#include "tests/list/id3v2_cases.h"
#include "tools/bench/id3v2_bytes.h"

namespace {

/// The ID3v2 record and the catalogue row of one file, read as the list job
/// reads it: the head through the reader, the last 128 bytes as the probe does.
struct FileTags {
  bool Ok;
  std::string Reason;
  TagTexts Id3v2;
  int64_t BytesRead;
  off_t OffsetAfter;  ///< fd's offset after the read, which must stay 0
  std::string Row;
};

FileTags Read_Tags(const std::string& folder, const std::string& name) {
  FileTags got{};
  const std::string path = folder + name;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  EXPECT_GE(fd, 0) << path;
  got.Ok = Read_Id3v2(fd, got.Id3v2, got.BytesRead, got.Reason);
  got.OffsetAfter = lseek(fd, 0, SEEK_CUR);
  TagImage tail{};
  struct stat st{};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 128)
    Read_FdBytes(fd, st.st_size - 128, tail.data(), 128);
  close(fd);
  const CatalogueRow row{u".", std::u16string(name.begin(), name.end()),
                         Catalogued_Tag(got.Id3v2, Id3v1_Texts(CodePage{}, tail))};
  got.Row = Catalogue_Line(row);
  return got;
}

class Id3v2ReaderTest : public ::testing::Test {
 protected:
  ScopedTempDir Dir;
};

TEST_F(Id3v2ReaderTest, TagsBuiltAsBytesGiveTheirRecordAndRow) {
  for (const Id3v2Case& c : Id3v2_Cases()) {
    SCOPED_TRACE(c.Name);
    Write_File(Dir.Path + "x.mp3", c.Content);
    const FileTags got = Read_Tags(Dir.Path, "x.mp3");
    ASSERT_TRUE(got.Ok) << got.Reason;
    EXPECT_EQ(c.Record, Record_Text(got.Id3v2));
    EXPECT_EQ(std::string(c.Row) + "\r\n", got.Row);
    // Nothing of the audio: the reader reads within the tag and stops at its end.
    EXPECT_LE(static_cast<size_t>(got.BytesRead), std::min(c.TagBytes, c.Content.size()));
    EXPECT_EQ(0, got.OffsetAfter);
  }
}

TEST_F(Id3v2ReaderTest, RefusesWhatIsNotARegularFile) {
  ASSERT_EQ(0, mkfifo((Dir.Path + "fifo.mp3").c_str(), 0644));
  Make_Folders(Dir.Path + "x.mp3");
  for (const char* name : {"fifo.mp3", "x.mp3"}) {
    SCOPED_TRACE(name);
    const FileTags got = Read_Tags(Dir.Path, name);
    EXPECT_FALSE(got.Ok);
    EXPECT_EQ("not a regular file", got.Reason);
    EXPECT_EQ(0, got.BytesRead);
  }
}

TEST_F(Id3v2ReaderTest, ReportsAFailedRead) {
  // A regular file open for writing only: it passes every check, then cannot be read.
  Write_File(Dir.Path + "x.mp3", Id3v2_Tag(3, Frames23(Latin1)));
  const int fd = open((Dir.Path + "x.mp3").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  TagTexts tag;
  int64_t bytes_read = -1;
  std::string reason;
  EXPECT_FALSE(Read_Id3v2(fd, tag, bytes_read, reason));
  EXPECT_EQ("Bad file descriptor", reason);
  EXPECT_EQ(NoTag, tag.Version);
  close(fd);
}

}  // namespace
