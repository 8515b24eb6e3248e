#include "ui/window_requests.h"

#include "platform/desktop/window.h"
#include "ui/draw_option.h"
#include "ui/list_run.h"
#include "ui/main_mouse.h"
#include "ui/mp3_main.h"
#include "ui/mp3_option.h"
#include "ui/option_mouse.h"

void Main_CloseRequest() {
  // While a line is typed the job cannot stop; while the option window is up
  // it holds the program (modal), and closes first by its own way.
  const bool quit_may_act = Busy == False || WaitingOnReads == True;
  if (quit_may_act && !Window_Visible(MP3_Option)) Quit_Program();
}

void Main_KeyDown(int16_t key) {
  if (key == Key_Escape && AboutShown == True) AboutShown = False;
}

void Option_CloseRequest() {
  if (!Window_Visible(MP3_Option)) return;
  Close_Option();
  Draw_Option();
}

void Option_KeyDown(int16_t key) {
  if (key == Key_Escape) Option_CloseRequest();
}
