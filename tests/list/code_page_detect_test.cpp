#include "platform/code_page_detect.h"

#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/list/albums.h"

namespace {

/// A folder's texts as the list job gathers them: each track's title,
/// artist and album, in charset.
std::vector<std::string> Folder_Texts(const Album& album, const std::string& charset) {
  std::vector<std::string> texts;
  for (const char* title : album.Titles) {
    texts.push_back(Encoded(title, charset));
    texts.push_back(Encoded(album.Artist, charset));
    texts.push_back(Encoded(album.Name, charset));
  }
  return texts;
}

int Detect(const std::vector<std::string>& texts) {
  return Detect_CodePage(std::vector<std::string_view>(texts.begin(), texts.end()));
}

TEST(DetectCodePage, TellsTheFolderOfEachLanguageItsPage) {
  for (const Album& album : Albums) {
    SCOPED_TRACE(testing::Message() << album.CodePage << " " << album.Artist);
    const std::vector<std::string> texts = Folder_Texts(album, Windows(album.CodePage));
    for (const std::string& text : texts) ASSERT_LE(text.size(), Id3v1Field);
    EXPECT_EQ(album.CodePage, Detect(texts));
  }
}

// The detector names these sets, and a page of the same script would read
// other letters than the tags hold.
TEST(DetectCodePage, AnswersZeroForSetsThatNoPageOfTheProgramReads) {
  const struct {
    int Language;  ///< the page whose album is encoded
    const char* Charset;
  } cases[] = {
      {1251, "KOI8-R"},     {1251, "ISO-8859-5"}, {1251, "IBM866"},
      {1250, "ISO-8859-2"},  // ą ś are ± ¶ in 1250
      {1253, "ISO-8859-7"},  // Ά is ¶ in 1253
      {1256, "ISO-8859-6"}, {932, "EUC-JP"},
      {932, "UTF-8"},       {1252, "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Language << " in " << c.Charset);
    EXPECT_EQ(0, Detect(Folder_Texts(Album_Of(c.Language), c.Charset)));
  }
}

TEST(DetectCodePage, AnswersZeroWhenNothingTellsThePage) {
  const Album english = {1252, "The Beatles", "Abbey Road",
                         {"Come Together", "Something", "Maxwell's Silver Hammer", "Oh! Darling",
                          "Octopus's Garden", "Here Comes the Sun", "Because", "Golden Slumbers"}};
  const struct {
    const char* Name;
    std::vector<std::string> Texts;
  } cases[] = {
      {"an ASCII folder", Folder_Texts(english, "CP1252")},
      {"one ASCII title", {"Yesterday"}},
      {"no texts", {}},
      {"empty texts", {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(0, Detect(c.Texts));
  }
}

TEST(DetectCodePage, AFolderOfTwoPagesGetsTheMajorityOrZero) {
  const struct {
    int Major, Minor;
  } cases[] = {{1251, 1253}, {1252, 1250}, {1250, 1252}, {932, 936}, {1255, 1256}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Major << " with two tracks of " << c.Minor);
    std::vector<std::string> texts = Folder_Texts(Album_Of(c.Major), Windows(c.Major));
    const std::vector<std::string> minor = Folder_Texts(Album_Of(c.Minor), Windows(c.Minor));
    texts.insert(texts.end(), minor.begin(), minor.begin() + 6);
    const int detected = Detect(texts);
    EXPECT_TRUE(detected == c.Major || detected == 0) << detected;
  }
}

/// True when the program can read text in what the detector answered.
bool Opens(int detected) {
  CodePage page;
  return detected == 0 || Open_CodePage(detected, page);
}

// One title is too little to tell a language by: the detector may give up
// or name a page of another language, but never one the program lacks.
TEST(DetectCodePage, OneShortTitleGivesZeroOrAPageOfTheProgram) {
  const struct {
    int CodePage;
    const char* Title;
  } cases[] = {
      {1252, "Café"},   {1252, "Ça va"},        {1250, "Łódź"},   {1250, "Dziwny jest ten świat"},
      {1251, "Война"},  {1251, "Группа крови"}, {1253, "Άρνηση"}, {1257, "Šėriau žirgelį"},
      {932, "時代"},    {949, "일어나"},        {874, "ทะเลใจ"},  {1256, "شادي"},
  };
  for (const auto& c : cases) {
    const int detected = Detect({Encoded(c.Title, Windows(c.CodePage))});
    EXPECT_TRUE(Opens(detected)) << c.Title << " gave " << detected;
  }
}

TEST(DetectCodePage, RandomBytesGiveZeroOrAPageOfTheProgram) {
  std::mt19937 random(20240611);
  for (int folder = 0; folder < 300; ++folder) {
    std::vector<std::string> texts(1 + random() % 40);
    for (std::string& text : texts) {
      text.resize(random() % (Id3v1Field + 1));
      for (char& c : text) c = static_cast<char>(random());
    }
    const int detected = Detect(texts);
    EXPECT_TRUE(Opens(detected)) << "folder " << folder << " gave " << detected;
  }
}

}  // namespace
