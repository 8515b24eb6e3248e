// The option window: its image for each setting, what a release does, and
// the folders the close arrow stores.
#include <filesystem>
#include <vector>

#include "list/settings.h"
#include "platform/desktop/folder_list.h"
#include "platform/desktop/surface_image.h"
#include "tests/ui/desktop_fixture.h"
#include "tests/ui/sound_recorder.h"
#include "ui/draw_option.h"
#include "ui/hit_regions.h"
#include "ui/list_run.h"
#include "ui/mp3_option.h"
#include "ui/option_controls.h"
#include "ui/option_mouse.h"
#include "ui/shut_down.h"
#include "ui/skin_files.h"
#include "ui/startup.h"

namespace {

struct Choice {
  Flag Export, Subdir;
  int16_t Format;
};

// The skin with the lit cells pasted by hand; a format outside 0..4 lights none.
QImage Expected(const Choice& s) {
  QImage image = Noise_Picture("option.gif");
  std::vector<CellCopy> lit;
  if (s.Export == True) lit.push_back(LitToggles[0]);
  if (s.Subdir == True) lit.push_back(LitToggles[1]);
  if (s.Format >= 0 && s.Format < 5) lit.push_back(LitLayouts[s.Format]);
  for (const CellCopy& l : lit) Paste_Cell(image, l);
  return image;
}

void Apply(const Choice& s) {
  Settings.ExportOnlyFilename = s.Export;
  Settings.SearchSubdirectory = s.Subdir;
  Settings.OutputFormat = s.Format;
}

using DrawOptionTest = DesktopTest;

TEST_F(DrawOptionTest, EachToggleAndLayoutIsLitFromItsCell) {
  const Choice cases[] = {
      {False, False, -1},  // no cell at all: the skin alone
      {True, False, 0}, {False, True, 1}, {True, True, 2}, {False, False, 3}, {True, True, 4},
  };
  for (const Choice& s : cases) {
    SCOPED_TRACE(testing::Message() << "export " << s.Export << " subdir " << s.Subdir
                                    << " format " << s.Format);
    Apply(s);
    Draw_Option();
    EXPECT_EQ(First_Difference(Option_Image(), Expected(s)), "");
  }
}

// On the real skin the parts of a copy that reach past its cell stay black.
TEST(DrawOptionRealSkin, CopiesPastTheCellLeaveBlack) {
  SkinFolder = ":/skin/";
  Start_Up();
  struct Case {
    const char* Name;
    Choice With;
    const CellCopy& Copy;  ///< the copy that reaches past its cell
  };
  const Case cases[] = {
      {"layout 4", {False, False, 4}, LitLayouts[4]},
      {"search subdirectory", {False, True, -1}, LitToggles[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Apply(c.With);
    Draw_Option();
    const QImage got = Option_Image();
    const QImage cell(QString(":/skin/") + c.Copy.Cell);
    const QRect lit(c.Copy.TargetX, c.Copy.TargetY, c.Copy.Width, c.Copy.Height);
    const QPoint cell_origin(c.Copy.SourceX, c.Copy.SourceY);
    int beyond = 0;
    for (int y = lit.top(); y <= lit.bottom(); ++y)
      for (int x = lit.left(); x <= lit.right(); ++x) {
        const QPoint from = cell_origin + QPoint(x, y) - lit.topLeft();
        const bool inside = cell.rect().contains(from);
        beyond += inside ? 0 : 1;
        const QRgb want = inside ? cell.pixel(from) & 0xFFFFFF : 0;
        ASSERT_EQ(got.pixel(x, y) & 0xFFFFFF, want) << x << "," << y;
      }
    EXPECT_GT(beyond, 0);
  }
  // The last three rows of the lit toggle are black: rows 313 to 315.
  for (int x = 24; x <= 216; ++x) ASSERT_EQ(Option_Image().pixel(x, 315) & 0xFFFFFF, 0u) << x;
  Shut_Down();
}

class OptionReleaseTest : public DesktopTest {
 protected:
  void Release_At(int16_t x, int16_t y) {
    Record_Pointer(0, 0, x, y);
    // Spoil the image: only the release's own redraw can make it right again.
    Fill_Surface(OptionImage, 0x123456);
    Option_MouseUp(1, 0, 0, 0);
  }
};

TEST_F(OptionReleaseTest, EachRegionSetsItsSettingWithItsSound) {
  struct Case {
    const char* Name;
    int16_t X, Y;
    Choice Want;  ///< from export off, subdir off, layout 0
    const char* Sound;  ///< null: none
  };
  const Case cases[] = {
      {"export toggle, top-left corner", 30, 242, {True, False, 0}, "ring01.wav"},
      {"subdir toggle, bottom-right corner", 210, 309, {False, True, 0}, "ring01.wav"},
      {"layout 0 already chosen", 436, 279, {False, False, 0}, "ring02.wav"},
      {"layout 1", 249, 280, {False, False, 1}, "ring02.wav"},
      {"layout 2", 300, 311, {False, False, 2}, "ring02.wav"},
      {"layout 3", 198, 327, {False, False, 3}, "ring02.wav"},
      {"layout 4 at column 82 of row 328", 82, 328, {False, False, 4}, "ring02.wav"},
      {"layout 4 at column 84 of row 343", 84, 343, {False, False, 4}, "ring02.wav"},
      {"left of layout 4", 81, 335, {False, False, 0}, nullptr},
      {"between the toggles", 100, 275, {False, False, 0}, nullptr},
      {"below layout 4", 300, 344, {False, False, 0}, nullptr},
      {"title strip", 100, 20, {False, False, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Apply({False, False, 0});
    Sounds_Played.clear();
    Release_At(c.X, c.Y);
    EXPECT_EQ(Settings.ExportOnlyFilename, c.Want.Export);
    EXPECT_EQ(Settings.SearchSubdirectory, c.Want.Subdir);
    EXPECT_EQ(Settings.OutputFormat, c.Want.Format);
    EXPECT_EQ(Sounds_Played, c.Sound ? std::vector<std::string>{c.Sound} : std::vector<std::string>{});
    EXPECT_EQ(First_Difference(Option_Image(), Expected(c.Want)), "");
    EXPECT_EQ(Settings.Mp3Folder, folder_);  // only the close arrow reads the lists
  }
}

TEST_F(OptionReleaseTest, SecondReleaseFlipsAToggleBack) {
  for (const Flag want : {True, False, True}) {
    Release_At(100, 290);
    EXPECT_EQ(Settings.SearchSubdirectory, want);
    EXPECT_EQ(First_Difference(Option_Image(), Expected({False, want, 0})), "");
  }
}

TEST_F(OptionReleaseTest, CloseArrowStoresBothFoldersAndHidesTheWindow) {
  std::filesystem::create_directory(folder_ + "songs");
  struct Case {
    const char* Name;
    std::string Mp3, List;          ///< paths given to the two lists
    std::string WantMp3, WantList;  ///< the settings the close makes of them
  };
  const std::string songs = folder_ + "songs";
  const Case cases[] = {
      {"a subfolder and the root", songs, "/", songs + "/", "/"},
      {"unchanged lists", songs, "/", songs + "/", "/"},
      {"the start folder", folder_, songs, folder_, songs + "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(Set_Folder_List_Path(MP3_Dir, c.Mp3));
    ASSERT_TRUE(Set_Folder_List_Path(List_Dir, c.List));
    Settings.Mp3Folder = Settings.ListFolder = "unset";
    Show_Window(MP3_Option);
    Sounds_Played.clear();
    Release_At(400, 380);
    EXPECT_EQ(Settings.Mp3Folder, c.WantMp3);
    EXPECT_EQ(Settings.ListFolder, c.WantList);
    EXPECT_FALSE(Window_Visible(MP3_Option));
    EXPECT_TRUE(Sounds_Played.empty());  // closing makes no sound
    EXPECT_EQ(First_Difference(Option_Image(), Expected({False, False, 0})), "");
    // The pointer stays in the arrow, in option-window pixels.
    EXPECT_EQ(In_Rect(PointerX, PointerY, CloseRect), True);
  }
}

}  // namespace
