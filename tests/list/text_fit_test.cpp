// Fitting texts into columns: bytes in a code page, cells in a terminal.

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/code_page_cut.h"
#include "platform/terminal_cells.h"
#include "platform/utf8.h"
#include "tests/list/fixtures.h"

namespace {

std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(CodePageCutTest, CutsOnAWholeCharacterWithinTheBytes) {
  const std::string kyo = "\x93\x8C";  // 東 in 932
  const struct {
    int CodePage;
    const char* Text;  ///< UTF-8
    size_t MaxBytes;
    std::string Expected;
  } cases[] = {
      {1251, "Группа крови", 30, "\xC3\xF0\xF3\xEF\xEF\xE0 \xEA\xF0\xEE\xE2\xE8"},
      {1251, "Последний герой Последний герой", 30, Times("\xCF\xEE\xF1\xEB\xE5\xE4\xED\xE8\xE9 \xE3\xE5\xF0\xEE\xE9 ", 2).substr(0, 30)},
      {1251, "東京 Москва", 30, "?? \xCC\xEE\xF1\xEA\xE2\xE0"},   // what the page cannot hold is "?"
      {1251, "😀 one", 30, "? one"},                               // a pair of surrogates is one character
      {1252, "abc😀d", 4, "abc?"},                                 // ...and one byte, at the cut too
      {1252, "abcd😀", 4, "abcd"},
      {932, "東東東東東東東東東東東東東東東東", 30, Times(kyo, 15)},  // 32 bytes: 15 whole characters
      {932, "a東東東東東東東東東東東東東東東", 30, "a" + Times(kyo, 14)},  // never half of the 15th
      {932, "ｱｲｳ東", 5, "\xB1\xB2\xB3" + kyo},                     // half-width kana take one byte
      {932, "€東", 2, "?"},                                        // "?" then no room for 東
      {932, "東京", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    CodePage page;
    ASSERT_TRUE(Open_CodePage(c.CodePage, page));
    const std::string cut = Ansi_EncodeCut(page, Utf8_Decode(c.Text), c.MaxBytes);
    EXPECT_EQ(c.Expected, cut);
    EXPECT_LE(cut.size(), c.MaxBytes);
  }
}

TEST(TerminalCellsTest, FitsTextToExactlyTheCells) {
  const struct {
    const char* Text;
    size_t Cells;
    const char* Expected;
  } cases[] = {
      {"abc", 8, "abc     "},
      {"東京タワー", 8, "東京タワ"},           // wide characters take two cells
      {"a東京タワー", 8, "a東京タ "},          // a wide one that would straddle the edge is left out
      {"e\u0301te\u0301", 8, "e\u0301te\u0301     "},  // combining marks take none
      {"abcdefgh\u0301i", 8, "abcdefgh\u0301"},         // a mark stays with its letter...
      {"abcdefghi\u0301", 8, "abcdefgh"},               // ...and goes with it
      {"tab\there\x7F", 10, "tab here  "},              // control characters become spaces
      {"😀x", 4, "😀x "},
      {"", 3, "   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string fitted = Utf8_FitCells(Utf8_Decode(c.Text), c.Cells);
    EXPECT_EQ(c.Expected, fitted);
    EXPECT_EQ(c.Cells, Text_Cells(Utf8_Decode(fitted)));
  }
}

TEST(TerminalCellsTest, ColumnsLineUpWhateverTheScript) {
  const char* rows[][2] = {
      {"ABBA", "Waterloo"},
      {"椎名林檎", "丸の内サディスティック"},
      {"Sigur Ro\u0301s", "Ágætis byrjun"},
      {"Кино", "Группа крови"},
      {"A very long artist name indeed", "x"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0]);
    const std::u16string line =
        Utf8_Decode(Utf8_FitCells(Utf8_Decode(row[0]), 12) + "/" + Utf8_FitCells(Utf8_Decode(row[1]), 15) + "/");
    const size_t first = line.find(u'/');
    EXPECT_EQ(12u, Text_Cells(line.substr(0, first)));
    EXPECT_EQ(12u + 1 + 15 + 1, Text_Cells(line));
  }
}

}  // namespace
