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
#include "platform/id3v2_frame_memo.h"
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
  int64_t AudioStart;
  int64_t BytesRead;
  off_t OffsetAfter;  ///< fd's offset after the read, which must stay 0
  std::string Row;
};

FileTags Read_Tags(const std::string& folder, const std::string& name) {
  FileTags got{};
  const std::string path = folder + name;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  EXPECT_GE(fd, 0) << path;
  got.Ok = Read_Id3v2(fd, got.Id3v2, got.AudioStart, got.BytesRead, got.Reason);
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

TEST_F(Id3v2ReaderTest, TheAudioBeginsWhereTheHeaderSaysTheTagEnds) {
  const std::string audio = Mpeg_Frames(2);
  const std::string title = Id3v2_TextFrame(3, "TIT2", "Title");
  const std::string padded = Id3v2_Tag(3, title + std::string(700, '\0'));
  const std::string footed = Id3v2_Tag(4, Id3v2_TextFrame(4, "TIT2", "Title"), 0x10);
  const std::string footer = "3DI" + footed.substr(3, 7);
  // Only 2.4 has a footer: in 2.3 the flag is undefined and adds nothing.
  const std::string flagged23 = Id3v2_Tag(3, title, 0x10);
  const std::string extended = Id3v2_Tag(3, Id3v2_ExtendedHeader(3) + title + std::string(50, '\0'), 0x40);
  const std::string picture_only = Id3v2_Tag(3, Id3v2_Frame(3, "APIC", std::string("\0image/png\0\x03\0", 13) + "png"));
  const std::string compressed22 = Id3v2_Tag(2, Id3v2_TextFrame(2, "TT2", "Title"), 0x40);
  const std::string empty = Id3v2_Tag(4, "");
  std::string version5 = padded;
  version5[3] = 5;
  const struct {
    const char* Name;
    std::string Content;
    size_t AudioStart;
    const char* Record;
  } cases[] = {
      {"padding", padded + audio, padded.size(), "Title|||||||ID3v2.3"},
      {"a 2.4 footer", footed + footer + audio, footed.size() + footer.size(), "Title|||||||ID3v2.4"},
      {"the footer flag in 2.3", flagged23 + audio, flagged23.size(), "Title|||||||ID3v2.3"},
      {"an extended header", extended + audio, extended.size(), "Title|||||||ID3v2.3"},
      // No text, but a tag all the same: the audio is after it.
      {"a picture alone", picture_only + audio, picture_only.size(), "|||||||" "||||cover"},
      {"a 2.2 tag flagged compressed, ignored", compressed22 + audio, compressed22.size(), "|||||||"},
      {"a tag of no frames", empty + audio, empty.size(), "|||||||"},
      {"a tag claiming more than the file holds", padded.substr(0, 40), 40, "Title|||||||ID3v2.3"},
      {"no tag", audio, 0, "|||||||"},
      {"version 5, no tag we read", version5 + audio, 0, "|||||||"},
      {"an empty file", "", 0, "|||||||"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Write_File(Dir.Path + "x.mp3", c.Content);
    const FileTags got = Read_Tags(Dir.Path, "x.mp3");
    ASSERT_TRUE(got.Ok) << got.Reason;
    EXPECT_EQ(static_cast<int64_t>(c.AudioStart), got.AudioStart);
    EXPECT_EQ(c.Record, Record_Text(got.Id3v2));
  }
}

// The texts of frames marked ISO-8859-1 are the ones a code page may be
// told for: each frame's own encoding byte says which they are, read afresh
// or from the memo of frames read before.
TEST_F(Id3v2ReaderTest, MarksTheTextsOfFramesInIso88591) {
  const struct {
    const char* Name;
    int Version;
    std::string Frames;
    uint16_t EightBit;
  } cases[] = {
      {"every encoding", 3,
       Id3v2_TextFrame(3, "TIT2", "Caf\xC3\xA9", Latin1) + Id3v2_TextFrame(3, "TPE1", "Band", Utf16Bom) +
           Id3v2_TextFrame(3, "TALB", "Album", Utf16Be) + Id3v2_TextFrame(3, "TYER", "1999", Latin1) +
           Id3v2_CommentFrame(3, "", "note", Latin1) + Id3v2_TextFrame(3, "TCOM", "Composer", Utf16Bom),
       TitleBit | YearBit | CommentBit},
      {"2.4, UTF-8 beside ISO-8859-1", 4,
       Id3v2_TextFrame(4, "TIT2", "Title", Utf8) + Id3v2_TextFrame(4, "TPE2", "Album artist", Latin1) +
           Id3v2_TextFrame(4, "TPOS", "1/2", Latin1) + Id3v2_TextFrame(4, "TCON", "(13)", Latin1) +
           Id3v2_TextFrame(4, "TRCK", "3", Utf8),
       AlbumArtistBit | DiscBit | GenreBit},
      // The first frame of a kind gives the text, and says how it was held.
      {"the first of two titles", 3,
       Id3v2_TextFrame(3, "TIT2", "First", Utf16Bom) + Id3v2_TextFrame(3, "TIT2", "Second", Latin1), 0},
      {"an empty frame gives no text", 3,
       Id3v2_TextFrame(3, "TIT2", "", Latin1) + Id3v2_TextFrame(3, "TPE1", "Band", Latin1), ArtistBit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Write_File(Dir.Path + "x.mp3", Id3v2_Tag(c.Version, c.Frames) + std::string(200, 'a'));
    const int fd = open((Dir.Path + "x.mp3").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct stat st{};
    ASSERT_EQ(0, fstat(fd, &st));
    const std::unique_ptr<Id3v2FrameMemo> memo(new Id3v2FrameMemo);
    for (const char* read : {"afresh", "from the memo"}) {
      SCOPED_TRACE(read);
      TagTexts tag;
      int64_t audio_start = 0, bytes_read = 0;
      std::string reason;
      ASSERT_TRUE(Read_Id3v2(fd, st.st_size, tag, audio_start, bytes_read, reason, memo.get())) << reason;
      EXPECT_EQ(c.EightBit, tag.EightBit);
    }
    close(fd);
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
    EXPECT_EQ(0, got.AudioStart);
  }
}

TEST_F(Id3v2ReaderTest, ReportsAFailedRead) {
  // A regular file open for writing only: it passes every check, then cannot be read.
  Write_File(Dir.Path + "x.mp3", Id3v2_Tag(3, Frames23(Latin1)));
  const int fd = open((Dir.Path + "x.mp3").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  TagTexts tag;
  int64_t audio_start = -1, bytes_read = -1;
  std::string reason;
  EXPECT_FALSE(Read_Id3v2(fd, tag, audio_start, bytes_read, reason));
  EXPECT_EQ("Bad file descriptor", reason);
  EXPECT_EQ(NoTag, tag.Version);
  EXPECT_EQ(0, audio_start);
  close(fd);
}

}  // namespace
