/*
 * Checks the catalogue writers and what feeds them: ID3v1 bytes decoded into '|' joined field
 * texts, folders made relative to the MP3 folder, CSV rows quoted and ended with CR LF in UTF-8
 * whatever the code page, the guard against formula values, every field in its CSV and JSONL
 * format, and records stored across more than one piece. Rows become records through
 * Catalogue_Record and Add_Record, and the writers take those records with a list of fields, so
 * the columns and their order come from that list.
 */
#include "list/catalogue_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "list/catalogue_jsonl.h"
#include "list/id3v1_texts.h"
#include "platform/code_page.h"
#include "platform/utf8.h"
#include "tests/list/fixtures.h"
#include "tools/bench/id3v2_bytes.h"

namespace {

// Copies at most the image's size in bytes; a shorter tag leaves the rest of the value-initialised
// image zero, and a longer one is cut.
TagImage Image_Of(const std::string& tag_bytes) {
  TagImage image{};
  std::copy_n(tag_bytes.begin(), std::min(tag_bytes.size(), image.size()), image.begin());
  return image;
}

TEST(Id3v1TextsTest, FieldsTrackAndGenreOfEachKindOfTag) {
  const std::string comment28 = "Twenty-eight bytes of commen";
  // The empty album and year columns with their separators, still 30 and 4 zero bytes long, as the
  // record keeps them.
  const std::string no_album_year = "|" + Zero_Filled("", 30) + "|" + Zero_Filled("", 4) + "|";
  // Fields come whole, with the zero bytes that fill them.
  const struct {
    const char* Name;
    int CodePage;
    // Raw tag bytes in; Record is the expected text, its fields in the order title, artist, album,
    // year, comment, track, genre and tag kind.
    std::string Tag;
    std::string Record;
  } cases[] = {
      {"ID3v1: a comment of 30 bytes, no track", 1252,
       Tag_Bytes("Title", "Artist", "Album", "1999", comment28 + "t!", 13),
       Zero_Filled("Title", 30) + "|" + Zero_Filled("Artist", 30) + "|" + Zero_Filled("Album", 30) + "|1999|" +
           comment28 + "t!||Pop|ID3v1"},
      {"ID3v1.1: zero byte, then the track", 1252,
       Tag_Bytes("Title", "Artist", "", "", comment28 + std::string("\0\x0C", 2), 17),
       Zero_Filled("Title", 30) + "|" + Zero_Filled("Artist", 30) + no_album_year + comment28 + "|12|Rock|ID3v1.1"},
      {"a zero track byte is no track", 1252, Tag_Bytes("T", "A", "", "", "short", 0),
       Zero_Filled("T", 30) + "|" + Zero_Filled("A", 30) + no_album_year + Zero_Filled("short", 30) + "||Blues|ID3v1"},
      {"genre 255 is none", 1252, Tag_Bytes("T", "A", "", "", "C", '\xFF'),
       Zero_Filled("T", 30) + "|" + Zero_Filled("A", 30) + no_album_year + Zero_Filled("C", 30) + "|||ID3v1"},
      {"decoded in the code page", 1251, Tag_Bytes("\xCA\xE8\xED\xEE", "\xC3\xF0\xF3\xEF\xEF\xE0"),
       "Кино" + std::string(26, '\0') + "|Группа" + std::string(24, '\0') + no_album_year + Zero_Filled("", 30) +
           "||Other|ID3v1"},
      {"no TAG", 1252, "TAg" + Tag_Bytes("Title", "Artist").substr(3), "|||||||"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    CodePage page;
    ASSERT_TRUE(Open_CodePage(c.CodePage, page));
    // A tag whose first three bytes are not TAG yields eight empty fields, so seven separators
    // alone, and genre 255 leaves the genre empty.
    EXPECT_EQ(c.Record, Record_Text(Id3v1_Texts(page, Image_Of(c.Tag))));
  }
}

// The trailing slash is dropped and the MP3 folder itself is ".", so "/music/ABBA/" under
// "/music/" gives "ABBA".
TEST(CatalogueCsvTest, FolderIsRelativeToTheMp3Folder) {
  const struct {
    const char* Mp3Folder;
    const char* Folder;
    const char* Expected;
  } cases[] = {
      {"/music/", "/music/", "."},
      {"/music/", "/music/ABBA/", "ABBA"},
      {"/music/", "/music/ABBA/Arrival (1976)/", "ABBA/Arrival (1976)"},
      {"./", "./a/b/", "a/b"},
      {"/", "/srv/", "srv"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Expected, Catalogue_Folder(c.Mp3Folder, c.Folder)) << c.Folder;
}

TEST(CatalogueCsvTest, WritesUtf8QuotedCrLfRowsWhateverTheCodePage) {
  CodePage page;
  ASSERT_TRUE(Open_CodePage(932, page));
  ScopedTempDir dir;
  const std::string long_title = "A title far longer than the thirty bytes of an ID3v1 field";
  // Quotes are doubled, outer spaces trimmed, and CR, LF and tab each become one space
  // ("line\r\nbreak\ttab" gives "line  break tab"); a text longer than an ID3v1 field is kept
  // whole.
  TagTexts v2{u"\u6771\u4eac \"live\"", u"  padded  ", Utf8_Decode(long_title), u"1997", u"line\r\nbreak\ttab",
              u"3", u"Rock", TagV2_3, {}, {}, {}};
  // Trailing zero bytes and the C1 controls U+0085 and U+009F are dropped from the written values.
  TagTexts v1{std::u16string(u"Nul filled") + std::u16string(20, u'\0'), u"\u0085next line\u009F", u"", u"",
              u"", u"7", u"Pop", TagV1_1, {}, {}, {}};
  const CatalogueRow rows[] = {
      {u".", u"01 \u6771\u4eac.mp3", v2},
      {u"Artist/Album", u" spaced name .mp3", v1},
      {u"Artist/Album", u"untagged \xD800.mp3", TagTexts{}},  // a lone surrogate has no UTF-8
  };
  ListFile file;
  std::string reason;
  ASSERT_TRUE(Open_ListFile(file, dir.Path + CatalogueFileName, reason)) << reason;
  // The page is 932, yet every byte written below is UTF-8, so the page does not change the
  // catalogue's text.
  file.Page = &page;
  // As the list job writes the catalogue: the header, then the rows' bytes.
  Write_CatalogueHeader(file);
  for (const CatalogueRow& row : rows) Write_Bytes(file, Catalogue_Line(row));
  ASSERT_TRUE(Close_ListFile(file, reason)) << reason;

  // The lone surrogate becomes U+FFFD, and an empty TagTexts writes every tag column empty, Tag
  // included.
  const std::string lines[] = {
      R"(".","01 東京.mp3","東京 ""live""","padded",")" + long_title +
          R"(","1997","line  break tab","3","Rock","ID3v2.3")" "\r\n",
      R"("Artist/Album","spaced name .mp3","Nul filled","next line","","","","7","Pop","ID3v1.1")" "\r\n",
      R"("Artist/Album","untagged �.mp3","","","","","","","","")" "\r\n",
  };
  // The header names ten quoted columns, and the file is it followed by the three rows and nothing
  // more.
  EXPECT_EQ("\"Folder\",\"File Name\",\"Title\",\"Artist\",\"Album\",\"Year\",\"Comment\",\"Track\",\"Genre\","
            "\"Tag\"\r\n" + lines[0] + lines[1] + lines[2],
            Read_File(dir.Path + CatalogueFileName));
}

TEST(CatalogueCsvTest, ForASpreadsheetNoValueIsRunAsAFormula) {
  // Each value leading with '=', '+', '-' or '@' once its leading spaces are trimmed could run as
  // a formula; "a=b" has '=' only inside.
  TagTexts tag{u"=HYPERLINK(\"x\")", u" +1 555", u"-minus", u"@sum", u"a=b", u"", u"", TagV2_4, {}, {}, {}};
  const CatalogueRow row{u"-folder", u"=cmd|' /C calc'!A0.mp3", tag};
  EXPECT_EQ(R"q("-folder","=cmd|' /C calc'!A0.mp3","=HYPERLINK(""x"")","+1 555","-minus","@sum","a=b","","",)q"
            R"q("ID3v2.4")q" "\r\n",
            Catalogue_Line(row));
  // With the flag, an apostrophe goes before such a value inside its quotes, folder and file name
  // included; without it, only trimming happens.
  EXPECT_EQ(R"q("'-folder","'=cmd|' /C calc'!A0.mp3","'=HYPERLINK(""x"")","'+1 555","'-minus","'@sum","a=b",)q"
            R"q("","","ID3v2.4")q" "\r\n",
            Catalogue_Line(row, true));

  ScopedTempDir dir;
  for (const bool spreadsheet : {false, true}) {
    ListFile file;
    std::string reason;
    ASSERT_TRUE(Open_ListFile(file, dir.Path + CatalogueFileName, reason)) << reason;
    Write_CatalogueHeader(file, spreadsheet);
    ASSERT_TRUE(Close_ListFile(file, reason)) << reason;
    // "\"Folder\",\"File Name\"," is 21 bytes; the spreadsheet header puts the three-byte UTF-8
    // byte order mark first, 24 in all.
    EXPECT_EQ(std::string(spreadsheet ? "\xEF\xBB\xBF" : "") + "\"Folder\",\"File Name\",",
              Read_File(dir.Path + CatalogueFileName).substr(0, spreadsheet ? 24 : 21));
  }
}

// Adds the records in the order given, and the writers' rows keep that order.
CatalogueRecords Records_Of(std::initializer_list<std::string> each) {
  CatalogueRecords records;
  for (const std::string& record : each) Add_Record(records, record);
  return records;
}

/// A file with every column known, and one whose headers say nothing.
struct EveryColumn {
  // Every field is set so each column has a value: the composer leads with '=' for the formula
  // guard, and the comment holds a back slash for JSON escaping.
  CatalogueRow Full{u"Disc 1", u"01 \u00C9t\u00E9.flac",
                    TagTexts{u"\u00C9t\u00E9 \"live\"", u"Band", u"Album", u"1997", u"back\\slash", u"03", u"Rock",
                             TagXiph, u"Various", u"1", u"=Composer", true},
                    AudioProperties{AudioFormat::Flac, BitrateMode::Variable, 20036, 612, 44100, 2},
                    1234567, 1797199566};
  // Only the folder, file, format and size are set; UnknownTime leaves the modified column empty
  // in CSV and null in JSONL.
  CatalogueRow Bare{u".", u"x.mp3", TagTexts{}, AudioProperties{AudioFormat::Mp3}, 128, UnknownTime};
  CatalogueRecords Records = Records_Of({Catalogue_Record(Full, All_CatalogueFields()),
                                         Catalogue_Record(Bare, All_CatalogueFields())});
};

// Runs write on a list file opened in a fresh temporary folder and returns the file's bytes, read
// before dir goes out of scope; EXPECT is used because ASSERT cannot return a value.
std::string Written(const std::function<void(ListFile&)>& write) {
  ScopedTempDir dir;
  ListFile file;
  std::string reason;
  EXPECT_TRUE(Open_ListFile(file, dir.Path + "catalogue", reason)) << reason;
  write(file);
  EXPECT_TRUE(Close_ListFile(file, reason)) << reason;
  return Read_File(dir.Path + "catalogue");
}

TEST(CatalogueCsvTest, EveryFieldInItsColumnAndFormat) {
  const EveryColumn rows;
  // The spreadsheet flag is on, so the output starts with the three-byte mark that substr(3)
  // drops, and "=Composer" gets its apostrophe; 20036 ms shows as "20.036", a variable bitrate as
  // "VBR" and a cover as "yes".
  EXPECT_EQ(R"("Folder","File Name","Title","Artist","Album","Album Artist","Year","Track","Disc","Genre",)"
            R"("Composer","Comment","Duration","Bitrate","Bitrate Mode","Sample Rate","Channels","Format","Size",)"
            R"("Modified","Cover","Tag")" "\r\n"
            R"("Disc 1","01 Été.flac","Été ""live""","Band","Album","Various","1997","03","1","Rock","'=Composer",)"
            R"("back\slash","20.036","612","VBR","44100","2","FLAC","1234567","2026-12-13T22:06:06Z","yes","Xiph")" "\r\n"
            R"(".","x.mp3","","","","","","","","","","","","","","","","MP3","128","","","")" "\r\n",
            Written([&](ListFile& file) { Write_CatalogueCsv(file, All_CatalogueFields(), rows.Records, true); })
                .substr(3));
  // Columns in the order asked for; durations keep their leading zero and three decimals.
  CatalogueRow short_one = rows.Bare;
  // 5 ms gives "0.005", with its leading zero.
  short_one.Sound.DurationMs = 5;
  const std::vector<CatalogueField> fields{CatalogueField::Duration, CatalogueField::File};
  EXPECT_EQ("\"Duration\",\"File Name\"\r\n\"0.005\",\"x.mp3\"\r\n",
            Written([&](ListFile& file) { Write_CatalogueCsv(file, fields, Records_Of({Catalogue_Record(short_one, fields)}), false); }));
}

TEST(CatalogueJsonlTest, EveryFieldAsAJsonValue) {
  const EveryColumn rows;
  // JSONL keeps "=Composer" unguarded, escapes the quote and the back slash, turns "03" into the
  // number 3, writes null for each empty value and ends each line with LF alone.
  EXPECT_EQ(R"({"folder":"Disc 1","file":"01 Été.flac","title":"Été \"live\"","artist":"Band","album":"Album",)"
            R"("albumartist":"Various","year":1997,"track":3,"disc":1,"genre":"Rock","composer":"=Composer",)"
            R"("comment":"back\\slash","duration":20.036,"bitrate":612,"bitrate_mode":"VBR","samplerate":44100,)"
            R"("channels":2,"format":"FLAC","size":1234567,"mtime":"2026-12-13T22:06:06Z","cover":"yes","tag":"Xiph"})"
            "\n"
            R"({"folder":".","file":"x.mp3","title":null,"artist":null,"album":null,"albumartist":null,"year":null,)"
            R"("track":null,"disc":null,"genre":null,"composer":null,"comment":null,"duration":null,"bitrate":null,)"
            R"("bitrate_mode":null,"samplerate":null,"channels":null,"format":"MP3","size":128,"mtime":null,)"
            R"("cover":null,"tag":null})" "\n",
            Written([&](ListFile& file) { Write_CatalogueJsonl(file, All_CatalogueFields(), rows.Records); }));
  // A year, track or disc that is not digits alone stays a string.
  CatalogueRow odd = rows.Bare;
  odd.Tag.Year = u"199x";
  odd.Tag.Track = u"A1";
  const std::vector<CatalogueField> fields{CatalogueField::Year, CatalogueField::Track};
  EXPECT_EQ("{\"year\":\"199x\",\"track\":\"A1\"}\n",
            Written([&](ListFile& file) { Write_CatalogueJsonl(file, fields, Records_Of({Catalogue_Record(odd, fields)})); }));
}

TEST(CatalogueRecordsTest, RecordsPastAPieceComeBackWholeAndInOrder) {
  CatalogueRecords records;
  const std::vector<CatalogueField> fields{CatalogueField::File, CatalogueField::Size};
  const int count = 30000;  // more than a piece holds
  for (int i = 0; i < count; ++i) {
    CatalogueRow row{u".", Utf8_Decode("file " + std::to_string(i) + std::string(20, 'x') + ".mp3"), TagTexts{}};
    row.Size = i;
    Add_Record(records, Catalogue_Record(row, fields));
  }
  // Asserting two or more pieces makes sure the walk below crosses from one piece into the next.
  ASSERT_GE(records.Pieces.size(), 2u);
  int seen = 0;
  bool in_order = true;
  // The first callback gets each value with its column index in field order, File as 0 and Size as
  // 1; the second runs at the end of each record, so seen is the index of the record being read.
  For_EachValue(
      records,
      [&](size_t column, std::string_view value) {
        if (column == 1) in_order = in_order && value == std::to_string(seen);
        if (column == 0) in_order = in_order && value == "file " + std::to_string(seen) + std::string(20, 'x') + ".mp3";
      },
      [&] { ++seen; });
  EXPECT_EQ(count, seen);
  EXPECT_TRUE(in_order);
}

}  // namespace
