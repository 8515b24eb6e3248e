/*
 * Tests for the text and CSV list writers. Each test builds a Lists value of tagged entries and
 * untagged names, has the fixture write it through a real list file in a temporary folder, and
 * compares the bytes read back with an expected listing. The fixture opens code page 1252 for
 * every test, and one test swaps in 932 to check that a double-byte name is cut mid-character. The
 * tests cover column order and widths for each layout, cleaning of control and undefined bytes,
 * and the trim-versus-clean order that differs between the two writers.
 */
#include <gtest/gtest.h>

#include "list/csv_list.h"
#include "list/probe_tag.h"
#include "list/text_list.h"
#include "platform/code_page.h"
#include "platform/list_file.h"
#include "tests/list/fixtures.h"

namespace {

using namespace std::string_literals;


// Copies the raw tag bytes into the start of Image and then sets the name, so a tag longer than
// Image cannot be passed here.
TagEntry Entry(const std::u16string& name, const std::string& tag) {
  TagEntry entry{};
  std::copy(tag.begin(), tag.end(), entry.Image.begin());
  Fill_FileName(entry, name);
  return entry;
}

struct Lists {
  TagStore Entries;
  std::deque<std::u16string> Names{u""};  // as sorted: the empty slot first
  int32_t Tagged() const { return static_cast<int32_t>(Tagged_Size(Entries)); }
  // Subtracts the empty slot at the front of Names, so Names of {u"", u"b.mp3"} counts as one
  // untagged file.
  int32_t Untagged() const { return static_cast<int32_t>(Names.size()) - 1; }
  void Add(const std::u16string& name, const std::string& tag) { Add_Tagged(Entries, Entry(name, tag)); }
};

class ListWritersTest : public ::testing::Test {
 protected:
  // A fatal failure here stops the test body from running, so no test writes with an unopened
  // page.
  void SetUp() override { ASSERT_TRUE(Open_CodePage(1252, Page)); }

  // Reads the file back only after Close_ListFile has returned, so the string holds what the
  // writer left on disk.
  std::string Text_List(int layout, const Lists& lists, Flag untagged) {
    ListFile file;
    std::string reason;
    EXPECT_TRUE(Open_ListFile(file, Dir.Path + "mp3.txt", reason)) << reason;
    file.Page = &Page;
    Write_TextList(file, Page, layout, lists.Entries, lists.Tagged(), lists.Names, lists.Untagged(), untagged);
    EXPECT_TRUE(Close_ListFile(file, reason)) << reason;
    return Read_File(Dir.Path + "mp3.txt");
  }

  std::string Csv_List(const Lists& lists, Flag untagged) {
    ListFile file;
    std::string reason;
    EXPECT_TRUE(Open_ListFile(file, Dir.Path + "mp3.csv", reason)) << reason;
    file.Page = &Page;
    Write_CsvList(file, Page, lists.Entries, lists.Tagged(), lists.Names, lists.Untagged(), untagged);
    EXPECT_TRUE(Close_ListFile(file, reason)) << reason;
    return Read_File(Dir.Path + "mp3.csv");
  }

  ScopedTempDir Dir;
  CodePage Page;
};


// A 128-byte ID3v1 tag with only title and artist set gives three 30-byte columns, with an empty
// comment column of 30 spaces.
TEST_F(ListWritersTest, TextLayoutOneWorkedExample) {
  Lists lists;
  lists.Add(u"a.mp3", Tag_Bytes("Song", "Band"));
  EXPECT_EQ(TextHeaders[1] + CRLF + CRLF + "Song" + S(26) + " / Band" + S(26) + " / " + S(30) + CRLF,
            Text_List(1, lists, False));
}

TEST_F(ListWritersTest, TextLayoutsColumnsInTheirOrder) {
  Lists lists;
  lists.Add(u"file.mp3", Tag_Bytes("Title", "Artist", "Album", "1999", "Comment"));
  const std::string title = "Title" + S(25), artist = "Artist" + S(24), album = "Album" + S(25),
                    comment = "Comment" + S(23), name = "file.mp3" + S(20);
  const std::string lines[4] = {
      artist + " / " + title + " / " + comment,
      title + " / " + artist + " / " + comment,
      name + " / " + title + " / " + comment,
      title + " / " + artist + " / " + album + " / " + comment,
  };
  // Each width is 30-byte columns joined by " / ": 30+3+30+3+30 = 96; layout 2 has a 28-byte name
  // column, so 94; layout 3 has four columns, 4*30 + 3*3 = 129.
  const size_t widths[4] = {96, 96, 94, 129};
  for (int layout = 0; layout < 4; ++layout) {
    SCOPED_TRACE(layout);
    EXPECT_EQ(widths[layout], lines[layout].size());
    EXPECT_EQ(TextHeaders[layout] + CRLF + CRLF + lines[layout] + CRLF, Text_List(layout, lists, False));
  }
}

TEST_F(ListWritersTest, TextNoID3SectionOfEachLayout) {
  const std::string open = CRLF + CRLF + "+==== NoID3 Files ====+" + CRLF + CRLF;
  const std::string close = CRLF + "+=====================+" + CRLF;
  Lists none, two;
  two.Names = {u"", u"b.mp3", u"  c.mp3"};
  for (int layout = 0; layout < 4; ++layout) {
    SCOPED_TRACE(layout);
    // Layouts 1 and 2 also write the empty slot, as one more empty line.
    const std::string slot = layout == 1 || layout == 2 ? CRLF : "";
    const std::string head = TextHeaders[layout] + CRLF + CRLF;
    // Names are ignored when untagged is False, so only the header is written.
    EXPECT_EQ(head, Text_List(layout, two, False));
    EXPECT_EQ(head + open + slot + close, Text_List(layout, none, True));
    // The leading spaces of "  c.mp3" are trimmed away.
    EXPECT_EQ(head + open + slot + "b.mp3" + CRLF + "c.mp3" + CRLF + close, Text_List(layout, two, True));
  }
}

TEST_F(ListWritersTest, TextColumnsKeepTheirWidthWhateverTheFieldHolds) {
  const struct {
    const char* What;
    std::string Comment;   // 30 bytes
    std::string Column;    // what the column shows
  } cases[] = {
      {"all zero bytes", std::string(30, '\0'), S(30)},
      {"tab, CR and LF", Zero_Filled("a\tb\rc\nd", 30), "a b c d" + S(23)},
      {"track number below 32", Zero_Filled("Nice", 28) + '\0' + '\x05', "Nice" + S(26)},
      {"printable track number", Zero_Filled("Nice", 28) + '\0' + 'A', "Nice" + S(25) + "A"},
      {"letters and signs stay, undefined bytes do not", Zero_Filled("Caf\xE9 \x80 \x81\xFF\xC9", 30),
       "Caf\xE9 \x80  \xFF\xC9" + S(20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Lists lists;
    // The first 97 bytes are "TAG" plus title, artist, album and year, 3+30+30+30+4; the 30-byte
    // comment and a genre byte make up the 128.
    lists.Add(u"x.mp3", Tag_Bytes("T", "A", "", "", "") .substr(0, 97) + c.Comment + '\x0C');
    const std::string text = Text_List(0, lists, False);
    // Skips the header and the two CRLFs, 4 bytes, that follow it.
    const std::string line = text.substr(TextHeaders[0].size() + 4);
    EXPECT_EQ("A" + S(29) + " / T" + S(29) + " / " + c.Column + CRLF, line);
  }
}

TEST_F(ListWritersTest, TextFileNameColumnIs28BytesOfTheName) {
  Lists lists;
  lists.Add(u"abcdefghijklmnopqrstuvwxyz0123456789.mp3", Tag_Bytes("", ""));
  lists.Add(u"\u00E9t\u00E9.mp3", Tag_Bytes("", ""));  // not cleaned in this column
  const std::string text = Text_List(2, lists, False);
  const std::string tail = " / " + S(30) + " / " + S(30) + CRLF;
  // The 7 bytes of "\xE9t\xE9.mp3" plus 21 spaces fill the 28 bytes; the long name is cut at byte
  // 28.
  EXPECT_EQ(TextHeaders[2] + CRLF + CRLF + "abcdefghijklmnopqrstuvwxyz01" + tail + "\xE9t\xE9.mp3" + S(21) + tail,
            text);
}

TEST_F(ListWritersTest, TextFileNameColumnShowsControlCharactersAsSpaces) {
  Lists lists;
  lists.Add(u"two\nlines\r\t\x7F\x85.mp3", Tag_Bytes("", ""));  // U+0085 is a line break too
  const std::string tail = " / " + S(30) + " / " + S(30) + CRLF;
  // Each of \r, \t, \x7F and \x85 becomes one space: 3+1+5+4+4 = 17 bytes, padded with 11 to 28.
  EXPECT_EQ(TextHeaders[2] + CRLF + CRLF + "two lines    .mp3" + S(11) + tail, Text_List(2, lists, False));
}

TEST_F(ListWritersTest, DoubleBytePageCutsTheFileNameColumnAtByte28) {
  ASSERT_TRUE(Open_CodePage(932, Page));
  Lists lists;
  // "x" and 14 kanji: 29 bytes, so byte 28 is the first half of the last kanji.
  lists.Add(u"x" + std::u16string(14, u'\u65E5'), Tag_Bytes("", ""));
  std::string kanji;
  for (int i = 0; i < 13; ++i) kanji += "\x93\xFA";
  const std::string text = Text_List(2, lists, False);
  // 1 + 13*2 = 27 whole bytes, and the stranded lead byte is shown as "?" to make 28.
  EXPECT_EQ(TextHeaders[2] + CRLF + CRLF + "x" + kanji + "? / " + S(30) + " / " + S(30) + CRLF, text);
}

TEST_F(ListWritersTest, TextNoID3NamesAreTrimmedThenCleaned) {
  Lists lists;
  lists.Names = {u"", u"\u0085t\u00E9\u0085.mp3", u"two\nlines.mp3"};
  const std::string text = Text_List(0, lists, True);
  // Trimming runs before cleaning, so the U+0085 at each end survives as a space.
  EXPECT_NE(std::string::npos, text.find(CRLF + " t\xE9 .mp3" + CRLF + "two lines.mp3" + CRLF));
}

TEST_F(ListWritersTest, CsvWorkedExampleAndRows) {
  Lists lists;
  lists.Add(u"a.mp3", Tag_Bytes("Song", "Band", "", "1999", ""));
  const std::string header = CsvHeader + CRLF;
  const std::string empty = "\"\",\"\",\"\",\"\",\"\",\"\"" + CRLF;
  const std::string row = "\"a.mp3\",\"Song\",\"Band\",\"\",\"1999\",\"\"" + CRLF;
  // One row of six empty fields is written between the header and the first tagged row.
  EXPECT_EQ(header + empty + row, Csv_List(lists, False));

  const std::string marker = "\"+==== NoID3 Files ====+\",\"\",\"\",\"\",\"\",\"\"" + CRLF;
  Lists untagged;
  untagged.Names = {u"", u"b.mp3"};
  // The empty slot comes out as a full row of six empty fields, while each name after it is one
  // quoted field.
  EXPECT_EQ(header + empty + empty + empty + marker + empty, Csv_List(Lists{}, True));
  EXPECT_EQ(header + empty + empty + empty + marker + empty + "\"b.mp3\"" + CRLF, Csv_List(untagged, True));
}

TEST_F(ListWritersTest, CsvValuesAreCleanedThenTrimmed) {
  const struct {
    const char* What;
    std::u16string Name;
    std::string Tag;
    std::string Row;
  } cases[] = {
      {"comma and quotes stay inside the value", u"q.mp3",
       Tag_Bytes("a, \"b\"", "", "", "", ""), "\"q.mp3\",\"a, \"\"b\"\"\",\"\",\"\",\"\",\"\""},
      {"track number below 32 is trimmed away", u"t.mp3",
       Tag_Bytes("", "", "", "", Zero_Filled("Nice", 28) + '\0' + '\x03'),
       "\"t.mp3\",\"\",\"\",\"\",\"\",\"Nice\""},
      {"printable track number stays after the spaces", u"t.mp3",
       Tag_Bytes("", "", "", "", Zero_Filled("Nice", 28) + '\0' + 'A'),
       "\"t.mp3\",\"\",\"\",\"\",\"\",\"Nice" + S(25) + "A\""},
      {"a final small accented letter stays", u"v.mp3",
       Tag_Bytes("Voil\xE0", "", "", "", ""), "\"v.mp3\",\"Voil\xE0\",\"\",\"\",\"\",\"\""},
      {"a final undefined byte is trimmed away", u"v.mp3",
       Tag_Bytes("Voil\x81", "", "", "", ""), "\"v.mp3\",\"Voil\",\"\",\"\",\"\",\"\""},
      {"names are cut to 30 characters", u"abcdefghijklmnopqrstuvwxyz0123456789.mp3",
       Tag_Bytes("", ""), "\"abcdefghijklmnopqrstuvwxyz0123\",\"\",\"\",\"\",\"\",\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Lists lists;
    lists.Add(c.Name, c.Tag);
    const std::string csv = Csv_List(lists, False);
    // Searching back from size-3 skips the final CRLF, so the substring is exactly the last row.
    EXPECT_EQ(c.Row + CRLF, csv.substr(csv.rfind(CRLF, csv.size() - 3) + 2));
  }
}

TEST_F(ListWritersTest, CsvNoID3NamesKeepACleanedCharacterAtTheirEnds) {
  Lists lists;
  lists.Names = {u"", u"\u0085t\u00E9.mp3\u0085"};
  const std::string csv = Csv_List(lists, True);
  // The 12 bytes are the quote, the 8 characters " t\xE9.mp3 ", the closing quote and CRLF.
  EXPECT_EQ("\" t\xE9.mp3 \"" + CRLF, csv.substr(csv.size() - 12));
}

}  // namespace
