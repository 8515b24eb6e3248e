// The list job with the options of the command: ID3v2 tags, UTF-8 lists and
// the full catalogue, on files built as bytes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "list/create_id3list.h"
#include "list/settings.h"
#include "list/status_sink.h"
#include "platform/code_page.h"
#include "platform/utf8.h"
#include "tests/list/fixtures.h"
#include "tools/bench/id3v2_bytes.h"
#include "tests/list/id3v2_cases.h"
#include "tests/list/list_job_fixture.h"

namespace {

const std::string CatalogueHeader =
    R"("Folder","File Name","Title","Artist","Album","Year","Comment","Track","Genre","Tag")" "\r\n";

/// The year every case's ID3v1 tag carries.
const std::string CasesId3v1Year = "1980";

/// A case's catalogue row as the job gives it: an ID3v2 tag without a year
/// takes the year of the file's ID3v1 tag.
std::string With_Id3v1Year(const std::string& row, bool has_id3v1) {
  // The album's closing quote, then the empty year between its quotes.
  size_t album_end = 0;
  for (int quote = 1; quote < 10 && album_end != std::string::npos; ++quote) album_end = row.find('"', album_end + 1);
  const std::string empty_year = R"(","",")";
  const bool from_id3v2 = row.find("\"ID3v2.") != std::string::npos;
  if (!has_id3v1 || !from_id3v2 || row.compare(album_end, empty_year.size(), empty_year) != 0) return row;
  return row.substr(0, album_end + 3) + CasesId3v1Year + row.substr(album_end + 3);
}

class ListOptionsTest : public ListJobTest {
 protected:
  void SetUp() override {
    ListJobTest::SetUp();
    Sink.Cannot_Read = [this](const std::string& path, const std::string&) { Unreadable.push_back(path); };
  }

  /// Runs the job in layout with -2 on or off; returns the list's bytes.
  std::string List(int layout, bool id3v2) {
    Settings.OutputFormat = static_cast<int16_t>(layout);
    Settings.ReadId3v2 = id3v2 ? True : False;
    Run();
    const std::string name = layout == 5 ? "mp3-catalogue.csv" : layout == 4 ? "mp3.csv" : "mp3.txt";
    const std::string list = Read_File(Lists + name);
    std::remove((Lists + name).c_str());
    return list;
  }

  /// The list in the settings' code page, as UTF-8.
  std::string Decoded(const std::string& list) {
    CodePage page;
    EXPECT_TRUE(Open_CodePage(Settings.CodePage, page));
    return U8(Ansi_Decode(page, reinterpret_cast<const uint8_t*>(list.data()), list.size()));
  }

  std::vector<std::string> Unreadable;
};

TEST_F(ListOptionsTest, EachId3v2CaseGivesItsCatalogueRowAndItsLayout0Line) {
  const std::string list_head = TextHeaders[0] + CRLF + CRLF;
  const std::vector<Id3v2Case> cases = Id3v2_Cases();
  // Every case with an ID3v1 tag carries the same one.
  const std::string id3v1_line = std::find_if(cases.begin(), cases.end(), [](const Id3v2Case& c) {
                                   return c.Name == std::string("ID3v1.1 only");
                                 })->Line0;
  for (const Id3v2Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Write_File(Music + "x.mp3", c.Content);
    // The job probes no file shorter than an ID3v1 tag.
    const bool probed = c.Content.size() >= 128;
    const bool has_id3v1 = c.Content.size() >= 128 && c.Content.compare(c.Content.size() - 128, 3, "TAG") == 0;
    EXPECT_EQ(CatalogueHeader + (probed ? With_Id3v1Year(c.Row, has_id3v1) + CRLF : ""), List(5, true));
    EXPECT_EQ(list_head + (c.Line0.empty() ? "" : c.Line0 + CRLF), Decoded(List(0, true)));
    // Without -2 only the ID3v1 tag counts, as it always has.
    const std::string line0 = has_id3v1 ? id3v1_line + CRLF : "";
    EXPECT_EQ(list_head + line0, Decoded(List(0, false)));
  }
  EXPECT_TRUE(Unreadable.empty());
}

TEST_F(ListOptionsTest, WhatIsNoRegularFileIsPassedOverWithId3v2) {
  ASSERT_EQ(0, mkfifo((Music + "fifo.mp3").c_str(), 0644));
  Make_Folders(Music + "x.mp3");
  Write_File(Music + "y.mp3", Id3v2_Tag(4, Id3v2_TextFrame(4, "TIT2", "Only")) + Mpeg_Frames(2));
  EXPECT_EQ(CatalogueHeader + R"(".","y.mp3","Only","","","","","","","ID3v2.4")" + CRLF, List(5, true));
  EXPECT_EQ(TextHeaders[0] + CRLF + CRLF + S(30) + " / Only" + S(26) + " / " + S(30) + CRLF, List(0, true));
  EXPECT_TRUE(Unreadable.empty());
}

TEST_F(ListOptionsTest, CatalogueOfNestedFoldersHoldsEveryFileInProbeOrder) {
  const std::string audio = Mpeg_Frames(4);
  const auto v24 = [](const std::string& title, const std::string& artist, const std::string& album,
                      const std::string& track) {
    return Id3v2_Tag(4, Id3v2_TextFrame(4, "TIT2", title, Utf8) + Id3v2_TextFrame(4, "TPE1", artist, Utf8) +
                            Id3v2_TextFrame(4, "TALB", album, Utf8) + Id3v2_TextFrame(4, "TRCK", track) +
                            Id3v2_TextFrame(4, "TDRC", "2019-03-29") + Id3v2_TextFrame(4, "TCON", "(17)") +
                            std::string(64, '\0'));
  };
  const std::string long_title = "A title well past the thirty bytes of the old tag";
  Write_File(Music + "Björk/Homogenic/01 Hunter.mp3",
             Id3v2_Tag(3, Frames23(Utf16Bom) + Id3v2_TextFrame(3, "TRCK", "1/10")) + audio);
  Write_File(Music + "Björk/Homogenic/02 Jóga.mp3",
             Id3v2_Tag(3, Frames23(Latin1) + Id3v2_CommentFrame(3, "", "\"quoted\", with comma")) + audio);
  Write_File(Music + "Billie Eilish/When We All Fall Asleep/01 bad guy.mp3",
             v24(long_title, "Billie Eilish", "When We All Fall Asleep, Where Do We Go?", "2/14") + audio);
  Write_File(Music + "Billie Eilish/When We All Fall Asleep/cover.jpg.mp3", audio);
  Write_File(Music + "loose.mp3", audio + Tag_Bytes("Loose", "Someone", "", "2001", "", 24));
  Write_File(Music + "Björk/Homogenic/both.mp3",
             v24("Two tags", "Newer", "", "7") + audio + Tag_Bytes("Old", "Older"));
  Settings.SearchSubdirectory = True;
  const std::string rows[] = {
      R"(".","loose.mp3","Loose","Someone","","2001","","","Soundtrack","ID3v1")",
      R"("Billie Eilish/When We All Fall Asleep","01 bad guy.mp3",")" + long_title +
          R"(","Billie Eilish","When We All Fall Asleep, Where Do We Go?","2019","","2","Rock","ID3v2.4")",
      R"("Billie Eilish/When We All Fall Asleep","cover.jpg.mp3","","","","","","","","")",
      R"("Björk/Homogenic","01 Hunter.mp3","Jóga","Björk","Homogenic","1997","","1","","ID3v2.3")",
      R"("Björk/Homogenic","02 Jóga.mp3","Jóga","Björk","Homogenic","1997","""quoted"", with comma","","","ID3v2.3")",
      R"("Björk/Homogenic","both.mp3","Two tags","Newer","","2019","","7","Rock","ID3v2.4")",
  };
  const std::string catalogue = List(5, true);
  ASSERT_EQ(0u, catalogue.find(CatalogueHeader)) << catalogue;
  size_t at = CatalogueHeader.size();
  for (const std::string& row : rows) {
    const size_t end = catalogue.find(CRLF, at);
    ASSERT_NE(std::string::npos, end) << "missing: " << row;
    EXPECT_EQ(row, catalogue.substr(at, end - at));
    at = end + CRLF.size();
  }
  EXPECT_EQ(catalogue.size(), at) << "rows past the last: " << catalogue.substr(at);

  // -u and the sort of the layouts leave the catalogue alone.
  Settings.ExportOnlyFilename = True;
  EXPECT_EQ(catalogue, List(5, true));
}

TEST_F(ListOptionsTest, Utf8ListLinesUpCjkAndCombiningCharactersInTerminalCells) {
  Settings.CodePage = 932;
  Settings.Utf8List = True;
  // ID3v1 in Shift-JIS: "東京" (wide, two cells a character) by "ｶﾀｶﾅ" (half-width, one).
  Write_File(Music + "e\xCC\x81te\xCC\x81.mp3", std::string(300, '\0') + Tag_Bytes("\x93\x8C\x8B\x9E", "\xB6\xC0\xB6\xC5"));
  // ID3v2 texts are cut to the 30 cells of their column, however many bytes
  // of UTF-8 that takes, and may hold what the code page cannot ("í", "ó").
  Write_File(Music + "a東京の夜東京の夜東京の夜東京の夜.mp3",
             Id3v2_Tag(4, Id3v2_TextFrame(4, "TIT2", "A夜に駆ける 夜に駆ける 夜に駆ける", Utf8)) + Mpeg_Frames(2));
  Write_File(Music + "sigur.mp3", Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Hoppípolla") +
                                                   Id3v2_CommentFrame(3, "", "Sigur Rós")) + Mpeg_Frames(2));
  const std::string list = List(2, true);
  const std::string csv = List(4, true);
  // The name column is 28 cells: a wide character that would straddle its
  // edge is left out and made up with a space.
  const std::string lines =
      "a東京の夜東京の夜東京の夜東" + S(1) + " / A夜に駆ける 夜に駆ける 夜に駆" + S(1) + " / " + S(30) + "\n" +
      "e\xCC\x81te\xCC\x81.mp3" + S(28 - 7) + " / 東京" + S(26) + " / " + S(30) + "\n" +
      "sigur.mp3" + S(28 - 9) + " / Hoppípolla" + S(20) + " / Sigur Rós" + S(21) + "\n";
  EXPECT_EQ(TextHeaders[2] + "\n\n" + lines, list);
  EXPECT_NE(std::string::npos, csv.find("\n\"sigur.mp3\",\"Hoppípolla\",\"\",\"\",\"\",\"Sigur Rós\"\n")) << csv;
}

}  // namespace
