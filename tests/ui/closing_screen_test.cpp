// The screen the panel rests on after a run: the closing lines of a success,
// and a screen that still says so when the list could not be written.
#include <filesystem>
#include <fstream>

#include "list/create_id3list.h"
#include "list/settings.h"
#include "list/status_sink.h"
#include "platform/desktop/surface_image.h"
#include "tests/ui/desktop_fixture.h"
#include "ui/list_run.h"
#include "ui/status_display.h"

namespace {

namespace fs = std::filesystem;

QImage Canvas() {
  std::lock_guard<std::mutex> hold(Surface_Lock());
  return Surface_Image(TextBuf)->copy();
}

struct ShownLine {
  std::u16string Text;
  int Y;
};

// The canvas holding just these lines, each drawn once at the job's column.
QImage Screen_Of(const std::vector<ShownLine>& lines) {
  Clear_Text();
  {
    std::lock_guard<std::mutex> hold(Surface_Lock());
    for (const ShownLine& line : lines) Draw_Text(TextBuf, line.Text, 5, line.Y, 0x000000);
  }
  return Canvas();
}

using ClosingScreenTest = DesktopTest;

TEST_F(ClosingScreenTest, FailedRunEndsSayingNoListWasWrittenAndASuccessOnThePartsScreen) {
  struct Case {
    const char* Name;
    bool Takes_List_Path;  ///< a folder stands where the list file would go
    std::vector<ShownLine> Rests_On;
  };
  const Case cases[] = {
      {"written", false, {{u"Created ID3List with Quaveron", 8}, {u"Thanx!!", 30}}},
      {"not written", true, {{u"No list was written.", 8}, {u"Thanx!!", 30}}},
  };
  std::ofstream(folder_ + "a.mp3") << std::string(200, 'x');
  Settings.Mp3Folder = folder_;
  Settings.ListFolder = folder_;
  // The one-second pauses between the phases show nothing the screen keeps.
  StatusSink panel = Status_Panel();
  panel.Show = [](StatusLine line, int32_t count) { Show_StatusLine(line, count, 0); };
  const std::atomic<bool> no_quit{false};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(folder_ + "mp3.txt");
    if (c.Takes_List_Path) fs::create_directory(folder_ + "mp3.txt");
    Create_ID3List(Settings, panel, no_quit);
    EXPECT_EQ(fs::is_regular_file(folder_ + "mp3.txt"), !c.Takes_List_Path);
    const QImage shown = Canvas();
    EXPECT_EQ(First_Difference(shown, Screen_Of(c.Rests_On)), "");
  }
}

}  // namespace
