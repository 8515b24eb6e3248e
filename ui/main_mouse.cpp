#include "ui/main_mouse.h"

#include "platform/desktop/sound.h"
#include "ui/draw_option.h"
#include "ui/hit_regions.h"
#include "ui/list_run.h"
#include "ui/mp3_main.h"
#include "ui/mp3_option.h"
#include "ui/placement.h"
#include "ui/shrink.h"
#include "ui/shut_down.h"

namespace {

// An entry acts only under the pointer, in an active window, with no job running.
bool Acts(const HitRect& region) {
  return In_Rect(PointerX, PointerY, region) == True && MainActive == True && Busy == False;
}

/// The quit entry acts also while the job waits on reads, which may never
/// come back: the job is then told to stop.
bool Quit_Acts() {
  return In_Rect(PointerX, PointerY, QuitMenuRect) == True && MainActive == True &&
         (Busy == False || WaitingOnReads == True);
}

}  // namespace

void Show_About() {
  AboutShown = True;
  Play_Sound("ring02.wav");
}

void Quit_Program() {
  if (Busy == True) Quit_ListJob();
  Play_Sound("ring02.wav");
  Shrink_Window(MP3_Main);
  Shut_Down();
}

void Main_MouseDown(int16_t, int16_t, double, double) {
  if (In_Rect(PointerX, PointerY, MainTitleRect) == True) Start_Window_Drag(MP3_Main);
}

void Main_MouseUp(int16_t, int16_t, double, double) {
  if (AboutShown == True) {
    AboutShown = False;
    return;
  }
  if (Acts(OptionMenuRect)) {
    // Full size and centred every time, wherever it was dragged before.
    Place_Centred(MP3_Option, OptionWidth, OptionHeight);
    Draw_Option();
    Play_Sound("ring02.wav");
    Show_Modal(MP3_Option, MP3_Main);
  }
  // The tests below read the pointer afresh: after the option window closes it
  // holds that window's coordinates, which lie in no main-window region.
  if (Acts(AboutMenuRect)) Show_About();
  if (Quit_Acts()) {
    Quit_Program();
    return;
  }
  if (Acts(GoRect)) Run_ListJob();
}
