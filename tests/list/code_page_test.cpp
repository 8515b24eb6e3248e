#include "platform/code_page.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/list/fixtures.h"

namespace {

class CodePageTest : public ::testing::Test {
 protected:
  std::u16string Decode(const std::string& bytes) {
    return Ansi_Decode(Page, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }

  CodePage Page;
};

TEST(AnsiCodePageForLocale, MapsLanguagesAsWindowsDoes) {
  const struct {
    const char* Locale;
    int CodePage;
  } cases[] = {
      {"ja_JP.UTF-8", 932}, {"ja", 932},          {"zh_CN.UTF-8", 936}, {"zh_SG", 936},
      {"zh_TW.Big5", 950},  {"zh_HK.UTF-8", 950}, {"zh", 1252},         {"zh_MO", 1252},
      {"ko_KR.EUC-KR", 949}, {"kok_IN", 1252},    // Konkani is not Korean
      {"ru_RU.UTF-8", 1251}, {"sr_RS@latin", 1251}, {"uk_UA", 1251},   {"pl_PL", 1250},
      {"ro_RO", 1250},      {"el_GR", 1253},      {"tr_TR", 1254},      {"he_IL", 1255},
      {"fa_IR", 1256},      {"lt_LT", 1257},      {"vi_VN", 1258},      {"th_TH.UTF-8", 874},
      {"en_US.UTF-8", 1252}, {"de_DE@euro", 1252}, {"C", 1252},         {"POSIX", 1252},
      {"C.UTF-8", 1252},    {"", 1252},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Locale);
    EXPECT_EQ(c.CodePage, AnsiCodePage_ForLocale(c.Locale));
  }
}

TEST(AnsiCodePageFromEnvironment, TakesTheFirstSetOfLcAllLcCtypeLang) {
  const struct {
    const char* LcAll;
    const char* LcCtype;
    const char* Lang;
    int CodePage;
  } cases[] = {
      {"ru_RU.UTF-8", "ja_JP.UTF-8", "pl_PL", 1251},
      {nullptr, "ja_JP.UTF-8", "pl_PL", 932},
      {"", "", "pl_PL", 1250},  // an empty variable counts as unset
      {nullptr, nullptr, nullptr, 1252},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.CodePage);
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    const char* values[] = {c.LcAll, c.LcCtype, c.Lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) setenv(names[i], values[i], 1);
      else unsetenv(names[i]);
    }
    EXPECT_EQ(c.CodePage, AnsiCodePage_FromEnvironment());
  }
}

TEST_F(CodePageTest, SingleBytePageDecodesEveryByteAndEncodesWhatItDefines) {
  ASSERT_TRUE(Open_CodePage(1252, Page));
  EXPECT_EQ(u"A\u20AC\u0081\u00E9\u00FF", Decode("A\x80\x81\xE9\xFF"));
  EXPECT_EQ(std::u16string(3, u'\0'), Decode(std::string(3, '\0')));

  const struct {
    std::u16string Text;
    std::string Bytes;
  } encodings[] = {
      {u"caf\u00E9 \u20AC", "caf\xE9 \x80"},
      {u"\u0081", "\x81"},         // undefined in the page: written back as its byte
      {u"\u65E5\u672C", "??"},     // one "?" per character
      {u"a\U0001F3B5b", "a?b"},    // a surrogate pair is one character
      {u"\xD800x", "?x"},          // a lone surrogate
  };
  for (const auto& e : encodings) {
    SCOPED_TRACE(U8(e.Text));
    EXPECT_EQ(e.Bytes, Ansi_Encode(Page, e.Text));
  }
}

TEST_F(CodePageTest, EverySingleBytePageRoundTripsEveryByte) {
  const struct {
    int CodePage;
    uint8_t Byte;
    char16_t Char;  // a letter of the page, as a check of the table itself
  } pages[] = {
      {874, 0xA1, u'\u0E01'},  {1250, 0x8A, u'\u0160'}, {1251, 0xC6, u'\u0416'},
      {1252, 0xE9, u'\u00E9'}, {1253, 0xC1, u'\u0391'}, {1254, 0xD0, u'\u011E'},
      {1255, 0xE0, u'\u05D0'}, {1256, 0xC7, u'\u0627'}, {1257, 0xC0, u'\u0104'},
      {1258, 0xC3, u'\u0102'},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.CodePage);
    ASSERT_TRUE(Open_CodePage(p.CodePage, Page));
    EXPECT_EQ(p.Char, Ansi_CharOf(Page, p.Byte));
    // Some pages hold a letter back, waiting for a combining mark: each byte
    // must still give its character, and every byte come back whole, the
    // ones the page leaves undefined included.
    for (int b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const std::u16string text = Decode(byte);
      ASSERT_EQ(1u, text.size()) << b;
      EXPECT_EQ(byte, Ansi_Encode(Page, text)) << b;
    }
  }
}

TEST_F(CodePageTest, CombiningMarksOfPage1258StaySeparateCharacters) {
  ASSERT_TRUE(Open_CodePage(1258, Page));
  // A base letter and a combining mark are two bytes and must stay two characters,
  // or a 30-byte field would no longer be 30 characters wide.
  EXPECT_EQ(2u, Decode("a\xEC").size());
}

TEST_F(CodePageTest, DoubleBytePageDecodesPairsAndLoneLeadBytes) {
  ASSERT_TRUE(Open_CodePage(932, Page));
  EXPECT_FALSE(CodePage_IsSingleByte(Page));
  const struct {
    std::string Bytes;
    std::u16string Text;
  } cases[] = {
      {"\x93\xFA\x96\x7B", u"\u65E5\u672C"},         // two kanji
      {"ab\xB1", u"ab\uFF71"},                       // half-width katakana is one byte
      {"ab\x93", u"ab\xDC93"},                      // lead byte cut off by the end
      {"\x81 x", u"\xDC81 x"},                      // lead byte without a valid trail
      {"\x81\x80", u"\u00F7"},                      // a pair, not a stray byte
      {"\xA0\xFD", u"\xDCA0\xDCFD"},                // undefined single bytes
      {std::string("\x82\xA0\0\0", 4), std::u16string(u"\u3042\0\0", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.Text));
    EXPECT_EQ(c.Text, Decode(c.Bytes));
  }
  EXPECT_EQ(u'\xDC93', Ansi_CharOf(Page, 0x93));
  EXPECT_TRUE(Ansi_IsLeadByte(Page, 0x93));
  EXPECT_FALSE(Ansi_IsLeadByte(Page, 0xA0));
  EXPECT_EQ("\x93\xFA\x96\x7B", Ansi_Encode(Page, u"\u65E5\u672C"));
  EXPECT_EQ("?x?", Ansi_Encode(Page, u"\u0093x\u00E9"));   // not in the page
  EXPECT_EQ("?x\xA0", Ansi_Encode(Page, u"\xDC93x\xDCA0"));  // a lone lead byte writes as "?", never as itself
}

TEST_F(CodePageTest, ChinesePagesKeepTheirPairsApartFromStrayBytes) {
  // In 936 "é" is a pair of bytes; a stray lead byte must not decode to the
  // same character, or cleaning would blank real letters.
  ASSERT_TRUE(Open_CodePage(936, Page));
  const std::u16string text = Decode("\xA8\xA6x\x81");
  EXPECT_EQ(u"\u00E9x\xDC81", text);
  EXPECT_EQ(u'\xDC81', Ansi_CharOf(Page, 0x81));
  EXPECT_EQ("\xA8\xA6x?", Ansi_Encode(Page, text));
}

TEST_F(CodePageTest, UnknownCodePageIsRefusedAndThePageStaysAsItWas) {
  ASSERT_TRUE(Open_CodePage(1251, Page));
  EXPECT_FALSE(Open_CodePage(99999, Page));
  EXPECT_EQ(1251, CodePage_Number(Page));
  EXPECT_EQ(u"\u0416", Decode("\xC6"));
}

}  // namespace
