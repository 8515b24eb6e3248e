#include "list/text_cleaning.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "tests/list/fixtures.h"

namespace {

using namespace std::string_literals;

TEST(CutAtNull, CutsAndTrimsOnlyWhenThereIsANul) {
  const struct {
    std::u16string In, Out;
  } cases[] = {
      {u"", u""},
      {u"  a b  ", u"  a b  "},              // no NUL: unchanged, not trimmed
      {u"  a b \0xyz"s, u"a b"},
      {u"\0rest"s, u""},
      {u"  \0"s, u""},
      {u"x\0\0\0"s, u"x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.In));
    EXPECT_EQ(c.Out, Cut_AtNull(c.In));
  }
}

TEST(TrimSpaces, RemovesOnlySpaces) {
  EXPECT_EQ(u"\ta b\n", Trim_Spaces(u"  \ta b\n "));
  EXPECT_EQ(u"", Trim_Spaces(u"    "));
}

class CleanCharsTest : public ::testing::Test {
 protected:
  std::u16string Decode(const std::string& bytes) {
    return Ansi_Decode(Page, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }

  CodePage Page;
};

TEST_F(CleanCharsTest, BlanksControlsAndStrayBytesAndKeepsEveryLetter) {
  // Tag bytes in a code page, cleaned as a column is, and written back.
  const struct {
    int CodePage;
    std::string Bytes, Written;
  } cases[] = {
      {1252, "", ""},
      {1252, "Plain Text 123", "Plain Text 123"},
      {1252, "Bj\xF6rk", "Bj\xF6rk"},                        // "Björk"
      {1252, "Don\x92t", "Don\x92t"},                        // "Don’t"
      {1252, "\x80 \x96 \x85", "\x80 \x96 \x85"},            // "€ – …"
      {1252, "\xE0\xE9\xFF\xA0\xC0\xC9\xDF", "\xE0\xE9\xFF\xA0\xC0\xC9\xDF"},
      {1252, std::string("a\tb\rc\nd\0e", 9), "a b c d e"},
      {1252, "\x7F\x81\x8D\x8F\x90\x9D", "      "},          // DEL, and bytes the page leaves undefined
      {1251, "\xCA\xE8\xED\xEE", "\xCA\xE8\xED\xEE"},        // "Кино"
      {1251, "\xC0\xE0\xFF\x98", "\xC0\xE0\xFF "},          // 0x98: undefined
      {1255, "A\xE0\xE1\xFA\xF7", "A\xE0\xE1\xFA\xF7"},      // Hebrew letters
      {1253, "\xAA\xD2\xC1", "\xAA\xD2\xC1"},                // undefined bytes round-trip
      {1255, "\xCA\xD9\xDF", "\xCA\xD9\xDF"},
      {1257, "\xA1\xA5", "\xA1\xA5"},
      {874, "\xDB\xDC\xDD\xDE\xA1", "\xDB\xDC\xDD\xDE\xA1"},
      {932, "\x81\x80", "\x81\x80"},                         // "÷": a pair, not two stray bytes
      {932, "\x93\xFA\x96\x7B\xB1", "\x93\xFA\x96\x7B\xB1"},  // two kanji, a half-width kana
      {932, "x\x93", "x "},                                  // a lead byte cut off by the end
      {932, "\x81 x\t", "  x "},                             // a lead byte without a valid trail
      {932, "\x80\xFD\xFE\xFF", "    "},                     // undefined bytes in the lead-byte ranges: stray
      {932, "\xA0", "\xA0"},                                 // undefined, but no stray byte: kept
      {936, "\xA8\xA6\xA1\xC2\xD6\xD0\x81", "\xA8\xA6\xA1\xC2\xD6\xD0 "},  // "é÷中" and a lead byte
      {949, "\xB0\xA1\xB0", "\xB0\xA1 "},
      {950, "\xA4\xA4\xA4", "\xA4\xA4 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.CodePage << " " << testing::PrintToString(c.Bytes));
    ASSERT_TRUE(Open_CodePage(c.CodePage, Page));
    const std::u16string text = Decode(c.Bytes);
    const std::u16string clean = Clean_Chars(Page, text);
    EXPECT_EQ(text.size(), clean.size());
    EXPECT_EQ(c.Written, Ansi_Encode(Page, clean));
  }
}

TEST_F(CleanCharsTest, TextOutsideThePageIsNotTouched) {
  ASSERT_TRUE(Open_CodePage(1252, Page));
  EXPECT_EQ(u"\u65E5\u0410", Clean_Chars(Page, u"\u65E5\u0410"));
  EXPECT_EQ(u" \u00F7 ", Clean_Chars(Page, u"\u0093\u00F7\u009F"));  // C1 controls from anywhere
  ASSERT_TRUE(Open_CodePage(932, Page));
  EXPECT_EQ(u"\u00E0\u00FF\u00F7", Clean_Chars(Page, u"\u00E0\u00FF\u00F7"));  // letters, not stray bytes
}

}  // namespace
