#include "ui/shut_down.h"

#include "platform/desktop/periodic_timer.h"
#include "platform/desktop/sound.h"
#include "platform/desktop/toolkit.h"
#include "ui/highlight_colors.h"
#include "ui/main_wndproc.h"
#include "ui/mp3_gfx.h"
#include "ui/mp3_main.h"
#include "ui/mp3_option.h"
#include "ui/option_controls.h"

void Shut_Down() {
  Set_HighlightColors(0);
  // Joins the timer's thread: no composition runs after this, none can start.
  Stop_Periodic_Timer(RedrawTimerId);
  RedrawTimerId = 0;
  Set_Window_Proc(MP3_Main, PrevMainWndProc);
  Unload_MP3_GFX();
  Unload_MP3_Option();
  Unload_Option_Controls();
  Unload_MP3_Main();
  Free_Sounds();
  Quit_Events();
}
