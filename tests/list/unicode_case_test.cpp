/*
 * Checks that the upper- and lower-case mappings turn each character into exactly one, so the text
 * keeps its length: ß stays, a surrogate pair beyond the BMP maps as one character, and a lone
 * surrogate passes through.
 */
#include "platform/unicode_case.h"

#include <gtest/gtest.h>

#include "tests/list/fixtures.h"

namespace {

TEST(UnicodeCase, MapsOneCharacterToOne) {
  const struct {
    std::u16string Text, Upper, Lower;
  } cases[] = {
      {u"abcXYZ_09", u"ABCXYZ_09", u"abcxyz_09"},
      {u"\u00E0\u00C0\u00FF", u"\u00C0\u00C0\u0178", u"\u00E0\u00E0\u00FF"},  // à À ÿ
      {u"\u00DF", u"\u00DF", u"\u00DF"},                                      // ß has no one-letter capital
      {u"\u03A3\u03C3", u"\u03A3\u03A3", u"\u03C3\u03C3"},                    // Σ σ
      {u"\U00010428", u"\U00010400", u"\U00010428"},                          // beyond the BMP
      {u"\xD800x", u"\xD800X", u"\xD800x"},                                   // a lone surrogate stays
      {u"\u65E5", u"\u65E5", u"\u65E5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.Text));
    EXPECT_EQ(c.Upper, Upper_Text(c.Text));
    EXPECT_EQ(c.Lower, Lower_Text(c.Text));
    // Append_Lower must add after what the string already holds; the KEEP prefix shows it is not
    // overwritten.
    std::u16string appended = u"KEEP";
    Append_Lower(appended, c.Text);
    EXPECT_EQ(u"KEEP" + c.Lower, appended);
  }
}

}  // namespace
