// The texts of a UTF-8 list: 30 terminal cells of each, however many bytes
// they take, characters outside the Basic Multilingual Plane whole in the
// titles and the file names, sorted by what the list shows; and the same
// folder listed in a code page, byte for byte what it always was.
//
// golden/code_page_lists.bin holds the lists in a code page as the build
// before the UTF-8 texts had rooms of their own wrote them: this file's
// CodePageListsAreAsBefore run by that build with QUAVERON_WRITE_GOLDEN=1.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "list/probe_options.h"
#include "list/probe_tag.h"
#include "platform/utf8.h"
#include "tests/list/fixtures.h"
#include "tests/list/list_job_fixture.h"
#include "tools/bench/id3v2_bytes.h"

namespace {

std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

/// A file whose ID3v2 tag holds Text as its title, artist, album and comment,
/// and what a UTF-8 list shows of it and of its name (all in UTF-8).
struct Utf8Case {
  std::string Name;
  std::string NameShown;  ///< the name column of layout 2: at most 28 cells
  size_t NameCells;
  std::string CsvName;    ///< the name as layout 4 holds it: 30 UTF-16 units
  std::string Text;
  std::string Shown;      ///< a text column: at most 30 cells
  size_t Cells;
};

const std::string Note = "\xF0\x9F\x8E\xB5", Notes = "\xF0\x9F\x8E\xB6";  // U+1F3B5, U+1F3B6: two cells each

const std::vector<Utf8Case> Utf8Cases = {
    {"cyrillic.mp3", "cyrillic.mp3", 12, "cyrillic.mp3",  // two bytes a letter: 30 letters are 60 bytes
     "Последний герой Последний герой Последний", "Последний герой Последний геро", 30},
    {"cjk.mp3", "cjk.mp3", 7, "cjk.mp3",  // three bytes and two cells a character
     Times("夜に駆ける", 4), Times("夜に駆ける", 3), 30},
    {"a then cjk.mp3", "a then cjk.mp3", 14, "a then cjk.mp3",  // the 15th would straddle the edge: a space fills
     "a" + Times("夜に駆ける", 4), "a" + Times("夜に駆ける", 2) + "夜に駆け", 29},
    {"notes " + Note + " and " + Notes + ".mp3", "notes " + Note + " and " + Notes + ".mp3", 19,
     "notes " + Note + " and " + Notes + ".mp3", "Song " + Note + " with " + Notes + " notes",
     "Song " + Note + " with " + Notes + " notes", 21},
    {Times(Note, 15) + ".mp3", Times(Note, 14), 28, Times(Note, 15),  // 30 units: the pairs, not ".mp3"
     Times(Note, 20), Times(Note, 15), 30},
    {"mixed.mp3", "mixed.mp3", 9, "mixed.mp3", "Björk – Jóga (Live at the Royal Opera House)",
     "Björk – Jóga (Live at the Roya", 30},
    {"short.mp3", "short.mp3", 9, "short.mp3", "Hoppípolla", "Hoppípolla", 10},
};

class Utf8CellsTest : public ListJobTest {
 protected:
  /// Runs the job in layout; returns the list's bytes.
  std::string List(int layout) {
    Settings.OutputFormat = static_cast<int16_t>(layout);
    Run();
    const std::string name = Lists + (layout == 4 ? "mp3.csv" : "mp3.txt");
    const std::string list = Read_File(name);
    std::remove(name.c_str());
    return list;
  }

  void Write_Id3v2(const std::string& name, const std::string& text) {
    Write_File(Music + name, Id3v2_Tag(4, Id3v2_TextFrame(4, "TIT2", text, Utf8) +
                                              Id3v2_TextFrame(4, "TPE1", text, Utf8) +
                                              Id3v2_TextFrame(4, "TALB", text, Utf8) +
                                              Id3v2_CommentFrame(4, "", text, Utf8)) +
                                 Mpeg_Frames(2));
  }

  /// The cases' files, and some with ID3v1 tags only (in 1252), with both
  /// tags, and with none.
  void Write_Folder() {
    for (const Utf8Case& c : Utf8Cases) Write_Id3v2(c.Name, c.Text);
    Write_File(Music + "v1 café.mp3", std::string(300, '\0') + Tag_Bytes("Caf\xE9 \x80 au lait", "Art\xEFste",
                                                                         "Album\tTab", "1999", "Nice", 7));
    Write_File(Music + "v1 " + Note + " named.mp3", std::string(300, '\0') + Tag_Bytes("Plain", "Someone"));
    Write_File(Music + "both.mp3", Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Двойной тег и ещё немного текста", Utf16Bom)) +
                                       Mpeg_Frames(2) + Tag_Bytes("Old", "Older"));
    Write_File(Music + "untagged " + Notes + ".mp3", std::string(300, 'x'));
  }
};

TEST_F(Utf8CellsTest, EachTextKeepsThirtyCellsAndEachNameItsPairs) {
  Write_Folder();
  Settings.Utf8List = True;
  Settings.ReadId3v2 = True;
  const std::string name_list = List(2), title_list = List(3), csv = List(4);
  for (const Utf8Case& c : Utf8Cases) {
    SCOPED_TRACE(c.Name);
    const std::string text = c.Shown + S(30 - c.Cells);
    const std::string name_line = c.NameShown + S(28 - c.NameCells) + " / " + text + " / " + text;
    const std::string title_line = text + " / " + text + " / " + text + " / " + text;
    const std::string row = "\"" + c.CsvName + "\",\"" + c.Shown + "\",\"" + c.Shown + "\",\"" + c.Shown +
                            "\",\"\",\"" + c.Shown + "\"";
    EXPECT_NE(std::string::npos, name_list.find("\n" + name_line + "\n")) << name_line << "\n" << name_list;
    EXPECT_NE(std::string::npos, title_list.find("\n" + title_line + "\n")) << title_line << "\n" << title_list;
    EXPECT_NE(std::string::npos, csv.find("\n" + row + "\n")) << row << "\n" << csv;
  }
  // An ID3v1 tag is read in the code page, whatever the list is written in.
  EXPECT_NE(std::string::npos, name_list.find("\nv1 " + Note + " named.mp3" + S(28 - 15) + " / Plain" + S(25)))
      << name_list;
}

TEST(Utf8ImageTest, EachTextIsCutToItsCellsAndItsRoom) {
  const std::string bold_a = "\xF0\x9D\x90\x80";  // U+1D400: one cell, four bytes
  const struct {
    const char* What;
    std::string Text;
    std::u16string Read;  ///< Field_Text of the title
  } cases[] = {
      {"a text that fits 30 bytes reads with its zero bytes, as it always did", "abc",
       u"abc" + std::u16string(27, u'\0')},
      {"30 cells of 1-byte letters", std::string(31, 'x'), std::u16string(30, u'x')},
      {"marks take no cell", Times("e\xCC\x81", 30) + "x", Utf8_Decode(Times("e\xCC\x81", 30))},
      {"120 bytes in 30 cells fill the room: the mark after them is left out", Times(bold_a, 30) + "\xCC\x81",
       Utf8_Decode(Times(bold_a, 30))},
  };
  CodePage page;
  ASSERT_TRUE(Open_CodePage(1252, page));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TagTexts tag{};
    tag.Title = Utf8_Decode(c.Text);
    tag.Year = u"19970601";
    const TagImage image = Id3v2_Image(tag, page, True);
    EXPECT_EQ(c.Read, Field_Text(page, image, Title));
    EXPECT_EQ(std::u16string(30, u'\0'), Field_Text(page, image, Artist));
    EXPECT_EQ(u"1997", Field_Text(page, image, Year));
    // The ID3v1 area keeps only what every image has there.
    EXPECT_EQ(std::string("TAG") + std::string(90, '\0') + "1997" + std::string(31, '\0') + '\x01',
              std::string(image.begin(), image.end()));
  }
}

TEST_F(Utf8CellsTest, SortsByTheTextsPastTheirThirtiethByte) {
  // Sixteen letters are 30 bytes of UTF-8 alike: only what follows tells the
  // titles apart, lower-cased as always.
  const std::string same = "Последний герой ";
  Write_Id3v2("1.mp3", same + "В конце");
  Write_Id3v2("2.mp3", same + "а в начале");
  Write_Id3v2("3.mp3", same + "б в середине");
  Settings.Utf8List = True;
  Settings.ReadId3v2 = True;
  Settings.SearchSubdirectory = True;  // a search of one folder keeps the folder's order
  const std::string list = List(1);
  const size_t a = list.find(same + "а"), b = list.find(same + "б"), c = list.find(same + "В");
  ASSERT_NE(std::string::npos, a) << list;
  ASSERT_NE(std::string::npos, b) << list;
  ASSERT_NE(std::string::npos, c) << list;
  EXPECT_LT(a, b) << list;
  EXPECT_LT(b, c) << list;
}

TEST_F(Utf8CellsTest, CodePageListsAreAsBefore) {
  Write_Folder();
  Settings.ExportOnlyFilename = True;
  std::string lists;
  for (int page : {1252, 1251, 932}) {
    for (bool id3v2 : {false, true}) {
      for (int layout = 0; layout <= 4; ++layout) {
        Settings.CodePage = page;
        Settings.ReadId3v2 = id3v2 ? True : False;
        lists += "== code page " + std::to_string(page) + (id3v2 ? " -2" : "") + " layout " +
                 std::to_string(layout) + " ==\n" + List(layout);
      }
    }
  }
  const std::string golden = QUAVERON_LIST_GOLDEN "/code_page_lists.bin";
  if (std::getenv("QUAVERON_WRITE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << lists;
    ADD_FAILURE() << "wrote " << golden << ": a golden file written is no test passed";
    return;
  }
  const std::string expected = Read_File(golden);
  ASSERT_FALSE(expected.empty()) << golden;
  // Compared a line at a time, so that a difference is shown where it lies.
  size_t at = 0, line = 1;
  while (at < expected.size() && at < lists.size()) {
    const size_t end = std::min(expected.find('\n', at), expected.size());
    ASSERT_EQ(expected.substr(at, end - at + 1), lists.substr(at, end - at + 1)) << "line " << line;
    at = end + 1;
    ++line;
  }
  EXPECT_EQ(expected.size(), lists.size());
}

}  // namespace
