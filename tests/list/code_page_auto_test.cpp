// -c auto: each folder's eight-bit tag texts read in the code page they tell
// of, every language of a collection right in one run, in every probe mode;
// and the lists of a run without it as they always were.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "list/catalogue_fields.h"
#include "list/settings.h"
#include "platform/code_page_detect.h"
#include "platform/terminal_cells.h"
#include "platform/utf8.h"
#include "tests/list/albums.h"
#include "tests/list/fixtures.h"
#include "tests/list/list_job_fixture.h"
#include "tools/bench/id3v2_bytes.h"

namespace {

/// The page folders fall back on: no album is in it, so a folder whose page
/// is not told shows.
constexpr int Fallback = 1258;

/// How an album's files hold its texts.
enum class Stored {
  Id3v1,        ///< an ID3v1 tag in the album's page
  Id3v2Latin1,  ///< an ID3v2 tag of frames marked ISO-8859-1 that hold the page's bytes
  Id3v2Utf16,   ///< an ID3v2 tag of UTF-16 frames, and no ID3v1 tag
};

/// One folder of the collection.
struct AlbumFolder {
  std::string Name;  ///< below the MP3 folder
  Album Of;
  Stored How;
};

/// What one file is listed with: the catalogue's values.
struct Listed {
  std::string Title, Artist, Album, CodePage;
};

/// The character set an album's bytes are in: its page, ASCII for 0.
std::string Charset_Of(const Album& album) { return album.CodePage ? Windows(album.CodePage) : "ASCII"; }

std::string Frame_Bytes(const std::string& id, const std::string& utf8, int page, Stored how) {
  if (how == Stored::Id3v2Utf16) return Id3v2_TextFrame(3, id, utf8, Utf16Bom);
  // Encoding byte 0, then bytes of another page: what many taggers write.
  return Id3v2_Frame(3, id, std::string(1, '\0') + Encoded(utf8, Windows(page), 1000));
}

std::string Song(const Album& album, size_t track, Stored how) {
  const std::string audio(300, 'a');
  const std::string title = album.Titles[track];
  if (how == Stored::Id3v1) {
    const std::string cp = Charset_Of(album);
    return audio + Tag_Bytes(Encoded(title, cp), Encoded(album.Artist, cp), Encoded(album.Name, cp), "1990");
  }
  return Id3v2_Tag(3, Frame_Bytes("TIT2", title, album.CodePage, how) +
                          Frame_Bytes("TPE1", album.Artist, album.CodePage, how) +
                          Frame_Bytes("TALB", album.Name, album.CodePage, how)) +
         audio;
}

std::string File_Name(size_t track) { return "0" + std::to_string(track + 1) + ".mp3"; }

/// A file's texts as they must be listed: an ID3v1 field holds what of a
/// text fits in its 30 bytes, an ID3v2 frame the whole text.
Listed Expected(const Album& album, size_t track, Stored how, bool id3v2) {
  if (how == Stored::Id3v1) {
    const std::string cp = Charset_Of(album);
    return {Fitted(album.Titles[track], cp), Fitted(album.Artist, cp), Fitted(album.Name, cp),
            std::to_string(album.CodePage)};
  }
  if (!id3v2) return {};  // no ID3v1 tag: untagged
  return {album.Titles[track], album.Artist, album.Name,
          how == Stored::Id3v2Latin1 ? std::to_string(album.CodePage) : ""};
}

std::string Csv_Row(const std::vector<std::string>& values) {
  std::string row;
  for (const std::string& value : values) row += (row.empty() ? "\"" : ",\"") + value + "\"";
  return row + "\r\n";
}

/// The rows of a catalogue without its header, sorted.
std::vector<std::string> Rows_Of(const std::string& catalogue) {
  std::vector<std::string> rows;
  for (size_t at = catalogue.find("\r\n") + 2, end; at < catalogue.size(); at = end + 2) {
    end = catalogue.find("\r\n", at);
    rows.push_back(catalogue.substr(at, end + 2 - at));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

/// Expects the sorted lines got to be those expected, telling only of
/// those missing and those not asked for.
void Expect_SameLines(const std::vector<std::string>& expected, const std::vector<std::string>& got) {
  std::vector<std::string> missing, extra;
  std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(), std::back_inserter(missing));
  std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  EXPECT_TRUE(missing.empty() && extra.empty()) << "missing:\n" << testing::PrintToString(missing)
                                                << "\nnot expected:\n" << testing::PrintToString(extra);
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

/// A text as a column of a UTF-8 list shows it: fitted to 30 cells, trimmed.
std::string Column(const std::string& utf8) { return Trimmed(Utf8_FitCells(Utf8_Decode(utf8), 30)); }

/// The artist and title columns of each line of a layout 0 list in UTF-8
/// ("artist / title / comment"), sorted.
std::vector<std::string> Artists_AndTitles(const std::string& list) {
  std::vector<std::string> lines;
  for (size_t at = list.find("\n\n") + 2, end; at < list.size(); at = end + 1) {
    end = list.find('\n', at);
    const std::string line = list.substr(at, end - at);
    const size_t first = line.find(" / "), second = line.find(" / ", first + 3);
    lines.push_back(Trimmed(line.substr(0, first)) + "|" + Trimmed(line.substr(first + 3, second - first - 3)) + "|" +
                    Trimmed(line.substr(second + 3)));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

class CodePageAutoTest : public ListJobTest {
 protected:
  void SetUp() override {
    ListJobTest::SetUp();
    Settings.CodePage = Fallback;
    Settings.CodePagePerFolder = True;
    Settings.SearchSubdirectory = True;
  }

  void Write_Album(const AlbumFolder& folder) {
    for (size_t track = 0; track < folder.Of.Titles.size(); ++track)
      Write_File(Music + folder.Name + "/" + File_Name(track), Song(folder.Of, track, folder.How));
  }

  /// The list the job writes with Settings, in the probe mode given.
  std::string List(ProbeMode probe = ProbeMode::Serial) {
    Settings.Probe = probe;
    EXPECT_EQ(JobOutcome::Listed, Run().Outcome);
    return Read_File(List_Path(Settings));
  }

  void Ask_Catalogue() {
    using enum CatalogueField;
    Settings.OutputFormat = 5;
    Settings.CatalogueFields = {Folder, File, Title, Artist, Album, CodePage};
  }
};

const ProbeMode EveryMode[] = {ProbeMode::Serial, ProbeMode::Pool, ProbeMode::Ring, ProbeMode::Automatic};

TEST_F(CodePageAutoTest, EveryAlbumOfACollectionIsReadInItsOwnPageInOneRun) {
  std::vector<AlbumFolder> folders;
  for (size_t a = 0; a < Albums.size(); ++a)
    folders.push_back({"v1 " + std::to_string(a) + " " + std::to_string(Albums[a].CodePage), Albums[a], Stored::Id3v1});
  for (const int cp : {1251, 1253, 932, 949})
    folders.push_back({"latin-1 frames " + std::to_string(cp), Album_Of(cp), Stored::Id3v2Latin1});
  folders.push_back({"utf-16", Album_Of(936), Stored::Id3v2Utf16});
  const Album english = {0, "The Beatles", "Abbey Road",
                         {"Come Together", "Something", "Maxwell's Silver Hammer", "Oh! Darling",
                          "Octopus's Garden", "Here Comes the Sun", "Because", "Golden Slumbers"}};
  folders.push_back({"ascii", english, Stored::Id3v1});
  folders.push_back({"one short tag", {0, "", "", {"Hey"}}, Stored::Id3v1});
  for (const AlbumFolder& folder : folders) Write_Album(folder);

  for (const Flag id3v2 : {False, True}) {
    SCOPED_TRACE(id3v2 == True ? "-2" : "ID3v1 only");
    Settings.ReadId3v2 = id3v2;
    std::vector<std::string> rows, lines;
    for (const AlbumFolder& folder : folders) {
      for (size_t track = 0; track < folder.Of.Titles.size(); ++track) {
        Listed listed = Expected(folder.Of, track, folder.How, id3v2 == True);
        // ASCII tells of no page: the fallback reads it as any page does.
        if (folder.Of.CodePage == 0) listed.CodePage = std::to_string(Fallback);
        rows.push_back(Csv_Row({folder.Name, File_Name(track), listed.Title, listed.Artist, listed.Album,
                                listed.CodePage}));
        if (!listed.Title.empty()) lines.push_back(Column(listed.Artist) + "|" + Column(listed.Title) + "|");
      }
    }
    std::sort(rows.begin(), rows.end());
    std::sort(lines.begin(), lines.end());

    Ask_Catalogue();
    const std::string catalogue = List();
    Expect_SameLines(rows, Rows_Of(catalogue));
    Settings.OutputFormat = 0;
    const std::string list = List();
    Expect_SameLines(lines, Artists_AndTitles(list));
    for (const ProbeMode mode : EveryMode) {
      SCOPED_TRACE(static_cast<int>(mode));
      Ask_Catalogue();
      EXPECT_EQ(catalogue, List(mode));
      Settings.OutputFormat = 0;
      EXPECT_EQ(list, List(mode));
    }
  }
}

// The other options, the layouts and the page's own reading are those of a
// run told the page: what changes is only who tells it.
TEST_F(CodePageAutoTest, EachFolderIsListedAsARunToldItsPageWritesItInUtf8) {
  std::vector<Album> albums = Albums;
  // ASCII fields with what an older text left after their zero byte, and
  // an ID3v1.1 track: moved to the UTF-8 image as they are.
  albums.push_back({Fallback, "Queen", "A Night at the Opera",
                    {"Love of My Life", "'39", "Bohemian Rhapsody", "Seaside Rendezvous"}});
  for (size_t a = 0; a < albums.size(); ++a) {
    const Album& album = albums[a];
    const std::string cp = Windows(album.CodePage);
    const std::string folder = Music + "album " + std::to_string(a) + "/";
    for (size_t track = 0; track < album.Titles.size(); ++track) {
      const std::string title = Encoded(album.Titles[track], cp) + (a + 1 == albums.size() ? std::string("\0old", 4) : "");
      const std::string comment = Encoded(album.Name, cp, 28) + '\0' + static_cast<char>(track + 1);
      Write_File(folder + File_Name(track), std::string(300, 'a') + Tag_Bytes(title, Encoded(album.Artist, cp),
                                                                             Encoded(album.Name, cp), "1990",
                                                                             comment, static_cast<char>(a)));
    }
  }
  Settings.SearchSubdirectory = False;
  for (size_t a = 0; a < albums.size(); ++a) {
    SCOPED_TRACE(testing::Message() << "page " << albums[a].CodePage << " " << albums[a].Artist);
    Settings.Mp3Folder = Music + "album " + std::to_string(a) + "/";
    for (int16_t layout = 0; layout <= 5; ++layout) {
      for (const Flag id3v2 : {False, True}) {
        SCOPED_TRACE(testing::Message() << "layout " << layout << (id3v2 == True ? " -2" : ""));
        Settings.OutputFormat = layout;
        Settings.ReadId3v2 = id3v2;
        Settings.ExportOnlyFilename = True;
        Settings.CodePagePerFolder = True;
        Settings.CodePage = Fallback;
        const std::string automatic = List();
        Settings.CodePagePerFolder = False;
        Settings.CodePage = albums[a].CodePage;
        Settings.Utf8List = True;
        EXPECT_EQ(List(), automatic);
        Settings.Utf8List = False;
      }
    }
  }
}

TEST_F(CodePageAutoTest, AFolderOfTwoPagesIsReadInOneTheMajorityOrTheFallback) {
  const struct {
    int Major, Minor;
  } cases[] = {{1251, 1253}, {932, 936}, {1250, 1252}};
  for (const auto& c : cases) {
    const std::string folder = std::to_string(c.Major) + " with " + std::to_string(c.Minor);
    for (size_t track = 0; track < 8; ++track) {
      const Album& album = Album_Of(track < 6 ? c.Major : c.Minor);
      Write_File(Music + folder + "/" + File_Name(track), Song(album, track, Stored::Id3v1));
    }
  }
  Ask_Catalogue();
  const std::string catalogue = List();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Major << " with two tracks of " << c.Minor);
    const std::string folder = std::to_string(c.Major) + " with " + std::to_string(c.Minor);
    std::vector<std::string> pages;
    for (const std::string& row : Rows_Of(catalogue)) {
      if (!row.starts_with("\"" + folder + "\"")) continue;
      const size_t last = row.rfind(",\"");
      pages.push_back(row.substr(last + 2, row.size() - last - 5));
      const int page = std::stoi(pages.back());
      ASSERT_TRUE(page == c.Major || page == Fallback) << row;
      const size_t track = static_cast<size_t>(row[folder.size() + 5] - '1');
      if (page == c.Major && track < 6) {
        const Listed listed = Expected(Album_Of(c.Major), track, Stored::Id3v1, false);
        EXPECT_EQ(Csv_Row({folder, File_Name(track), listed.Title, listed.Artist, listed.Album, listed.CodePage}), row);
      }
    }
    ASSERT_EQ(8u, pages.size());
    EXPECT_EQ(8, std::count(pages.begin(), pages.end(), pages[0])) << "one folder, one page";
  }
}

// The detector reads a bounded start of a folder's texts: the tags of
// ASCII alone before the album's own must not fill it.
TEST_F(CodePageAutoTest, TagsOfAsciiAloneDoNotCrowdOutTheTextsThatTellThePage) {
  const Album& russian = Album_Of(1251);
  for (int n = 0; n < 150; ++n)
    Write_File(Music + "a" + std::to_string(100 + n) + ".mp3",
               std::string(300, 'a') + Tag_Bytes("Interview, part " + std::to_string(n) + " of the tour",
                                                 "Radio archive " + std::to_string(n), "Spoken word"));
  for (size_t track = 0; track < 8; ++track) Write_File(Music + "z" + File_Name(track), Song(russian, track, Stored::Id3v1));
  Settings.SearchSubdirectory = False;
  for (const Flag id3v2 : {False, True}) {
    SCOPED_TRACE(id3v2 == True ? "-2" : "ID3v1 only");
    Settings.ReadId3v2 = id3v2;
    Ask_Catalogue();
    const std::vector<std::string> rows = Rows_Of(List());
    ASSERT_EQ(158u, rows.size());
    for (size_t track = 0; track < 8; ++track) {
      const Listed listed = Expected(russian, track, Stored::Id3v1, false);
      EXPECT_EQ(Csv_Row({".", "z" + File_Name(track), listed.Title, listed.Artist, listed.Album, "1251"}), rows[150 + track]);
    }
  }
}

// A folder whose names fill more than one batch of probes is told its page
// by its first batch; the files of a later batch are read in that page even
// where their own texts would tell of another.
TEST_F(CodePageAutoTest, AFolderLongerThanABatchKeepsThePageItsFirstBatchTells) {
  constexpr size_t Batch = 4096, Files = Batch + 4;
  const Album& russian = Album_Of(1251);
  const Album& polish = Album_Of(1250);
  std::vector<std::string> last_texts;
  const auto name = [](size_t n) {
    std::string digits = std::to_string(n);
    return std::string(4 - digits.size(), '0') + digits + ".mp3";
  };
  for (size_t n = 0; n < Files; ++n) {
    const Album& album = n < Batch ? russian : polish;
    const size_t track = n % 8;
    Write_File(Music + name(n), Song(album, track, Stored::Id3v1));
    if (n < Batch) continue;
    for (const char* text : {album.Titles[track], album.Artist, album.Name})
      last_texts.push_back(Encoded(text, Windows(album.CodePage)));
  }
  // The files past the first batch would be read otherwise on their own.
  ASSERT_EQ(1250, Detect_CodePage(std::vector<std::string_view>(last_texts.begin(), last_texts.end())));
  Settings.SearchSubdirectory = False;
  Ask_Catalogue();
  const std::vector<std::string> rows = Rows_Of(List());
  ASSERT_EQ(Files, rows.size());
  for (size_t n = 0; n < Files; ++n) {
    const Listed cyrillic = Expected(russian, n % 8, Stored::Id3v1, false);
    if (n < Batch)
      EXPECT_EQ(Csv_Row({".", name(n), cyrillic.Title, cyrillic.Artist, cyrillic.Album, "1251"}), rows[n]);
    else
      EXPECT_TRUE(rows[n].ends_with(",\"1251\"\r\n")) << rows[n];
  }
}

// Without -c auto the lists are written in the one page asked for, as they
// always were; the code page field names it for every file read in it.
TEST_F(CodePageAutoTest, WithoutAutoEveryFileIsReadInThePageAskedFor) {
  const AlbumFolder folders[] = {{"cyrillic", Album_Of(1251), Stored::Id3v1},
                                 {"greek", Album_Of(1253), Stored::Id3v1},
                                 {"latin-1 frames", Album_Of(1251), Stored::Id3v2Latin1},
                                 {"utf-16", Album_Of(932), Stored::Id3v2Utf16}};
  for (const AlbumFolder& folder : folders) Write_Album(folder);
  Settings.CodePagePerFolder = False;
  Settings.CodePage = 1251;
  Settings.ReadId3v2 = True;
  Ask_Catalogue();
  const std::vector<std::string> rows = Rows_Of(List());
  ASSERT_EQ(32u, rows.size());
  for (const std::string& row : rows) {
    SCOPED_TRACE(row);
    if (row.starts_with("\"cyrillic\"")) {
      EXPECT_NE(std::string::npos, row.find(",\"Кино\",\"Группа крови\",\"1251\""));
    }
    // Greek has no letters in 1251, and the bytes of another page in a
    // frame marked ISO-8859-1 are read as what that says.
    if (row.starts_with("\"greek\"") || row.starts_with("\"latin-1")) {
      EXPECT_EQ(std::string::npos, row.find("Кино"));
      EXPECT_TRUE(row.ends_with(",\"1251\"\r\n"));
    }
    if (row.starts_with("\"latin-1")) {
      EXPECT_NE(std::string::npos, row.find(",\"Êèíî\","));
    }
    if (row.starts_with("\"utf-16\"")) {
      EXPECT_NE(std::string::npos, row.find(",\"中島みゆき\",\"大吟醸\",\"\"\r\n"));
    }
  }
  // The text lists stay in the page's bytes, with CR LF line ends.
  Settings.OutputFormat = 0;
  Settings.ReadId3v2 = False;
  const std::string list = List();
  EXPECT_NE(std::string::npos, list.find(Encoded("Кино", "CP1251") + std::string(26, ' ') + " / " +
                                         Encoded("Война", "CP1251") + std::string(25, ' ') + " / "));
  EXPECT_NE(std::string::npos, list.find("\r\n"));
}

}  // namespace
