/*
 * Creates and destroys the main window with its skin, canvas, text buffer and about version text,
 * and runs a timer that advances the go button's animation step. Loading must come before any
 * Draw_Main. Unloading stops the timer first and clears MainImage before freeing it.
 */
#include "ui/mp3_main.h"

#include "platform/desktop/interface_timer.h"
#include "ui/about_version.h"
#include "ui/skin_files.h"
#include "ui/status_display.h"

WindowId MP3_Main = 0;
SurfaceId MainSkin = 0;
SurfaceId MainImage = 0;
std::atomic<Flag> MainActive{True};
std::atomic<Flag> AboutShown{False};
std::atomic<int16_t> BlurFrame{0};
int32_t RedrawTimerId = 0;

namespace {

constexpr int BlurIntervalMs = 20;
constexpr int16_t BlurFrames = 8;

int32_t BlurTimerId = 0;

// The go animation's next step, 0 to 7 round.
void BlurTimer() {
  // Example: from step 7, next is 8, which equals BlurFrames and wraps to 0.
  const int16_t next = static_cast<int16_t>(BlurFrame + 1);
  BlurFrame = next == BlurFrames ? 0 : next;
}

}  // namespace

void Load_MP3_Main(const WindowEvents& events) {
  MainSkin = Load_Picture(Skin_Path("main.gif"));
  MainImage = Create_Canvas(MainWidth, MainHeight, 0x000000);
  Create_TextBuf();
  Create_AboutVersionText();
  MP3_Main = Create_Window("Quaveron", MainImage, events);
  BlurTimerId = Start_Interface_Timer(BlurIntervalMs, BlurTimer);
}

void Unload_MP3_Main() {
  Stop_Interface_Timer(BlurTimerId);
  BlurTimerId = 0;
  Destroy_Window(MP3_Main);
  MP3_Main = 0;
  const SurfaceId image = MainImage;
  MainImage = 0;  // from here on Draw_Main has nothing to draw on
  Free_Surface(image);
  Free_Surface(MainSkin);
  MainSkin = 0;
  Free_TextBuf();
  Free_AboutVersionText();
}
