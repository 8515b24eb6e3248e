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
  close(fd);

  TagImage tail{};
  int64_t length = -1;
  if (Regular_FileLength(path, length) && length >= 128) Read_FileBytes(path, length - 128, tail.data(), 128);
  const CatalogueRow row{u".", std::u16string(name.begin(), name.end()),
                         Catalogued_Tag(got.Id3v2, Id3v1_Texts(tail))};
  got.Row = Catalogue_Line(row);
  return got;
}

class Id3v2ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { Set_AnsiCodePage(1252); }
  ScopedTempDir Dir;
};

// Frames common to several cases.
std::string Frames23(Id3v2Encoding e) {
  return Id3v2_TextFrame(3, "TIT2", "Jóga", e) + Id3v2_TextFrame(3, "TPE1", "Björk", e) +
         Id3v2_TextFrame(3, "TALB", "Homogenic", e) + Id3v2_TextFrame(3, "TYER", "1997", e);
}

TEST_F(Id3v2ReaderTest, TagsBuiltAsBytesGiveTheirRecordAndRow) {
  const std::string audio = Mpeg_Frames(3);
  const std::string v1 = Tag_Bytes("Old Title", "Old Artist", "Old Album", "1980",
                                   "Old comment" + std::string(17, '\0') + std::string("\0\x07", 2), 17);
  const std::string v22 = Id3v2_Tag(
      2, Id3v2_TextFrame(2, "TT2", "Waterloo") + Id3v2_TextFrame(2, "TP1", "ABBA") +
             Id3v2_TextFrame(2, "TAL", "Waterloo") + Id3v2_TextFrame(2, "TYE", "1974") +
             Id3v2_CommentFrame(2, "", "Eurovision") + Id3v2_TextFrame(2, "TRK", "1/10") +
             Id3v2_TextFrame(2, "TCO", "(13)") + std::string(20, '\0'));
  const std::string v23 = Id3v2_Tag(3, Frames23(Latin1) + Id3v2_CommentFrame(3, "iTunNORM", " 0000 0001") +
                                           Id3v2_CommentFrame(3, "", "Bachelorette") +
                                           Id3v2_TextFrame(3, "TRCK", "3/12") + Id3v2_TextFrame(3, "TCON", "Rock"));
  const std::string v23_bom = Id3v2_Tag(
      3, Id3v2_TextFrame(3, "TIT2", "Группа крови", Utf16Bom) + Id3v2_TextFrame(3, "TPE1", "Кино", Utf16Bom) +
             Id3v2_CommentFrame(3, "", "𝄞 clef", Utf16Bom) + Id3v2_TextFrame(3, "TCON", "(17)", Utf16Bom));
  const std::string v24_be = Id3v2_Tag(
      4, Id3v2_TextFrame(4, "TIT2", "丸の内サディスティック", Utf16Be) + Id3v2_TextFrame(4, "TPE1", "椎名林檎", Utf16Be) +
             Id3v2_TextFrame(4, "TDRC", "1999-02-24", Utf16Be) + Id3v2_TextFrame(4, "TCON", "J-Pop", Utf16Be));
  const std::string v24_utf8 = Id3v2_Tag(
      4, Id3v2_TextFrame(4, "TIT2", "Don’t Stop", Utf8) + Id3v2_TextFrame(4, "TPE1", "Fleetwood \"Mac\"", Utf8) +
             Id3v2_TextFrame(4, "TDRC", "1997-06-01", Utf8) + Id3v2_CommentFrame(4, "desc", "only one", Utf8) +
             Id3v2_TextFrame(4, "TRCK", "03/12", Utf8) + Id3v2_TextFrame(4, "TCON", "13", Utf8));
  // "ÿà" is 0xFF 0xE0 in Latin-1: a false sync that unsynchronisation breaks up.
  const std::string unsync23 = Id3v2_Tag(
      3, Unsynchronised(Id3v2_TextFrame(3, "TIT2", "ÿàÿ") + Id3v2_TextFrame(3, "TPE1", "Artist")), 0x80);
  const std::string unsync24_frame = Unsynchronised(std::string(1, Latin1) + Encoded_Text(Latin1, "ÿàÿ"));
  const std::string unsync24 = Id3v2_Tag(
      4, Id3v2_Frame(4, "TIT2", unsync24_frame, 0x0002) + Id3v2_TextFrame(4, "TPE1", "Artist"), 0x80);
  const std::string extended24 =
      Id3v2_Tag(4, Id3v2_ExtendedHeader(4) + Id3v2_TextFrame(4, "TIT2", "Extended") + Id3v2_TextFrame(4, "TPE1", "Four"),
                0x40);
  const std::string extended23 =
      Id3v2_Tag(3, Id3v2_ExtendedHeader(3) + Id3v2_TextFrame(3, "TIT2", "Extended") + Id3v2_TextFrame(3, "TPE1", "Three"),
                0x40);
  // Claims 4000 bytes of frames; the file ends after the two it holds.
  const std::string frames_past_end = Id3v2_TextFrame(3, "TIT2", "Cut short") + Id3v2_TextFrame(3, "TPE1", "Band");
  const std::string past_end = Id3v2_Tag(3, frames_past_end).substr(0, 6) + Synchsafe(4000) + frames_past_end;
  // The second frame claims 200 bytes where the tag has 12 left.
  const std::string truncated =
      Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Whole") + Id3v2_TextFrame(3, "TPE1", "Band").substr(0, 4) +
                       std::string{0, 0, 0, static_cast<char>(200), 0, 0, 0} + "Ban");
  std::string version5 = v23;
  version5[3] = 5;

  const struct {
    const char* Name;
    std::string Content;
    size_t TagBytes;  ///< all the reader may read: the tag, or the header it checked
    const char* Record;
    const char* Row;
  } cases[] = {
      {"2.2 Latin-1, (13)", v22 + audio, v22.size(),
       "Waterloo|ABBA|Waterloo|1974|Eurovision|1|Pop|ID3v2.2",
       R"(".","x.mp3","Waterloo","ABBA","Waterloo","1974","Eurovision","1","Pop","ID3v2.2")"},
      {"2.3 Latin-1, described comment first, 3/12, Rock", v23 + audio, v23.size(),
       "Jóga|Björk|Homogenic|1997|Bachelorette|3|Rock|ID3v2.3",
       R"(".","x.mp3","Jóga","Björk","Homogenic","1997","Bachelorette","3","Rock","ID3v2.3")"},
      {"2.3 UTF-16 with BOM", v23_bom + audio, v23_bom.size(),
       "Группа крови|Кино|||𝄞 clef||Rock|ID3v2.3",
       R"(".","x.mp3","Группа крови","Кино","","","𝄞 clef","","Rock","ID3v2.3")"},
      {"2.4 UTF-16BE", v24_be + audio, v24_be.size(),
       "丸の内サディスティック|椎名林檎||1999|||J-Pop|ID3v2.4",
       R"(".","x.mp3","丸の内サディスティック","椎名林檎","","1999","","","J-Pop","ID3v2.4")"},
      {"2.4 UTF-8, TDRC 1997-06-01, 13", v24_utf8 + audio, v24_utf8.size(),
       "Don’t Stop|Fleetwood \"Mac\"||1997|only one|03|Pop|ID3v2.4",
       R"(".","x.mp3","Don’t Stop","Fleetwood ""Mac""","","1997","only one","03","Pop","ID3v2.4")"},
      {"2.3 unsynchronised tag", unsync23 + audio, unsync23.size(),
       "ÿàÿ|Artist||||||ID3v2.3",
       R"(".","x.mp3","ÿàÿ","Artist","","","","","","ID3v2.3")"},
      {"2.4 unsynchronised frame", unsync24 + audio, unsync24.size(),
       "ÿàÿ|Artist||||||ID3v2.4",
       R"(".","x.mp3","ÿàÿ","Artist","","","","","","ID3v2.4")"},
      // Of an extended header, only the size is read.
      {"2.4 extended header", extended24 + audio, extended24.size() - 6 + 4,
       "Extended|Four||||||ID3v2.4",
       R"(".","x.mp3","Extended","Four","","","","","","ID3v2.4")"},
      {"2.3 extended header", extended23 + audio, extended23.size() - 10 + 4,
       "Extended|Three||||||ID3v2.3",
       R"(".","x.mp3","Extended","Three","","","","","","ID3v2.3")"},
      {"size past the file's end", past_end, past_end.size(),
       "Cut short|Band||||||ID3v2.3",
       R"(".","x.mp3","Cut short","Band","","","","","","ID3v2.3")"},
      {"truncated frame", truncated + audio, truncated.size(),
       "Whole|||||||ID3v2.3",
       R"(".","x.mp3","Whole","","","","","","","ID3v2.3")"},
      {"both tags: ID3v2 wins", v23 + audio + v1, v23.size(),
       "Jóga|Björk|Homogenic|1997|Bachelorette|3|Rock|ID3v2.3",
       R"(".","x.mp3","Jóga","Björk","Homogenic","1997","Bachelorette","3","Rock","ID3v2.3")"},
      {"ID3v1.1 only", audio + v1, 10, "|||||||",
       R"(".","x.mp3","Old Title","Old Artist","Old Album","1980","Old comment","7","Rock","ID3v1.1")"},
      {"version 5 is no tag we read", version5 + audio + v1, 10, "|||||||",
       R"(".","x.mp3","Old Title","Old Artist","Old Album","1980","Old comment","7","Rock","ID3v1.1")"},
      {"untagged", audio, 10, "|||||||", R"(".","x.mp3","","","","","","","","")"},
      {"shorter than a header", "ID3\x03", 4, "|||||||", R"(".","x.mp3","","","","","","","","")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Write_File(Dir.Path + "x.mp3", c.Content);
    const FileTags got = Read_Tags(Dir.Path, "x.mp3");
    ASSERT_TRUE(got.Ok) << got.Reason;
    EXPECT_EQ(c.Record, Record_Text(got.Id3v2));
    EXPECT_EQ(std::string(c.Row) + "\r\n", got.Row);
    // Nothing of the audio: the reader reads the tag and stops at its end.
    EXPECT_EQ(std::min(c.TagBytes, c.Content.size()), static_cast<size_t>(got.BytesRead));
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
