// The settings file's text: what each kind of line gives, what is passed
// over, and what is told as a problem.
#include <gtest/gtest.h>

#include "ui/settings_text.h"

namespace {

// One text to read, the problem string the reader must return (empty when none) and the settings
// it must leave.
struct Case {
  const char* Name;
  const char* Text;
  const char* Problem;  ///< what Read_SettingsText returns
  KeptSettings Want;
};

// Arguments follow KeptSettings' field order: menu, subdirectories, untagged, layout.
KeptSettings With(MenuChoices menu, Flag subdirectories, Flag untagged, int16_t layout) {
  return KeptSettings{menu, subdirectories, untagged, layout};
}

// What the empty text must leave in the menu choices.
const MenuChoices Plain{};

const Case Cases[] = {
    {"empty", "", "", With(Plain, False, False, 0)},
    {"every key, CR LF and spaces",
     "[list]\r\nall_audio=true\r\n  utf8 =  true \r\ncatalogue = true\r\ncode_page = 1251\r\n"
     "subdirectories = true\r\nuntagged = true\r\nlayout = 4\r\n",
     "", With(MenuChoices{True, True, True, 1251}, True, True, 4)},
    {"auto page, comments, another section and an unknown key passed over",
     "# kept\n[window]\nlayout = 2\n[list]\n; a note\ncode_page = auto\nzoom = 3\n", "",
     With(MenuChoices{False, False, False, CodePagePerFolder}, False, False, 0)},
    {"keys outside [list] before it", "utf8 = true\n[list]\nlayout = 1\n", "",
     With(Plain, False, False, 1)},
    {"a bad value keeps what stood before it, the first named",
     "[list]\nutf8 = yes\nlayout = 5\ncode_page = 1252\ncode_page = 437\nuntagged = true\n",
     "line 2: utf8 must be true or false (and 2 more)",
     With(MenuChoices{False, False, False, 1252}, False, True, 0)},
    {"a later good line stands", "[list]\ncode_page = 932\ncode_page = locale\n", "",
     With(Plain, False, False, 0)},
    {"not key = value, an open section",
     "[list]\nall_audio = true\nwhatever\n[list\nlayout = 2\n", "line 3: not a key = value line (and 1 more)",
     With(MenuChoices{True, False, False, CodePageFromLocale}, False, False, 2)},
};

TEST(SettingsTextTest, EachKindOfLineGivesWhatItSays) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    // Starts default-built, so each case's expected values must come from its text or from the
    // defaults.
    KeptSettings kept;
    EXPECT_EQ(Read_SettingsText(c.Text, kept), c.Problem);
    EXPECT_EQ(kept.Menu.AllAudio, c.Want.Menu.AllAudio);
    EXPECT_EQ(kept.Menu.Utf8, c.Want.Menu.Utf8);
    EXPECT_EQ(kept.Menu.Catalogue, c.Want.Menu.Catalogue);
    EXPECT_EQ(kept.Menu.CodePage, c.Want.Menu.CodePage);
    EXPECT_EQ(kept.Subdirectories, c.Want.Subdirectories);
    EXPECT_EQ(kept.Untagged, c.Want.Untagged);
    EXPECT_EQ(kept.Layout, c.Want.Layout);
  }
}

TEST(SettingsTextTest, WrittenTextReadsBackAsItWas) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    KeptSettings back;
    back.Menu.Utf8 = back.Menu.Utf8 == True ? False : True;  // every value must come from the text
    // Like the flipped Utf8, a layout no case expects shows any field the reader leaves unset.
    back.Layout = 3;
    ASSERT_EQ(Read_SettingsText(Settings_Text(c.Want), back), "");
    // Comparing the written forms covers every field at once and shows the write and read agree.
    EXPECT_EQ(Settings_Text(back), Settings_Text(c.Want));
  }
}

}  // namespace
