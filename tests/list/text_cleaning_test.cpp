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
  void TearDown() override { Set_AnsiCodePage(1252); }
};

TEST_F(CleanCharsTest, Page1252ReplacesControlsTheC1BlockAndSmallAccentedLetters) {
  ASSERT_TRUE(Set_AnsiCodePage(1252));
  const struct {
    std::u16string In, Out;
  } cases[] = {
      {u"", u""},
      {u"Plain Text 123", u"Plain Text 123"},
      {u"a\tb\rc\nd\0e"s, u"a b c d e"},
      {u"\u007F\u20AC\u0081\u0178", u"    "},        // bytes 0x7F, 0x80, 0x81, 0x9F
      {u"\u00E0\u00E9\u00FF", u"   "},               // bytes 0xE0-0xFF: a-grave to y-diaeresis
      {u"\u00A0\u00C0\u00C9\u00DF", u"\u00A0\u00C0\u00C9\u00DF"},  // 0xA0-0xDF stay
      {u"\u65E5", u"\u65E5"},                        // not in the page: not replaced
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.In));
    EXPECT_EQ(c.Out, Clean_Chars(c.In));
  }
}

TEST_F(CleanCharsTest, DoubleBytePageKeepsItsCharactersAndReplacesLoneLeadBytes) {
  ASSERT_TRUE(Set_AnsiCodePage(932));
  EXPECT_EQ(u"\u65E5\uFF71 x   ", Clean_Chars(u"\u65E5\uFF71\u0081x\u0093\u00E0\u00FC"));
}

TEST_F(CleanCharsTest, ChinesePageKeepsPairsThatLookLikeHighBytes) {
  ASSERT_TRUE(Set_AnsiCodePage(936));
  // "é" and "÷" are pairs in 936; the stray lead byte 0x81 at the end is not.
  EXPECT_EQ(u"\u00E9\u00F7\u4E2D ", Clean_Chars(u"\u00E9\u00F7\u4E2D\xDC81"));
}

TEST_F(CleanCharsTest, FollowsTheCodePageInForce) {
  ASSERT_TRUE(Set_AnsiCodePage(1255));
  // 0xE0-0xFA are the Hebrew letters in this page.
  EXPECT_EQ(u"A   \u00F7", Clean_Chars(u"A\u05D0\u05D1\u05EA\u00F7"));
  ASSERT_TRUE(Set_AnsiCodePage(1251));
  // 0xE0-0xFF are the small Cyrillic letters in this page.
  EXPECT_EQ(u"\u0410  ", Clean_Chars(u"\u0410\u0430\u044F"));
  ASSERT_TRUE(Set_AnsiCodePage(1252));
  EXPECT_EQ(u"\u0410\u0430\u044F", Clean_Chars(u"\u0410\u0430\u044F"));
}

}  // namespace
