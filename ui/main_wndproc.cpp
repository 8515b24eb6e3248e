/*
 * Sits in front of the main window's procedure to keep MainActive current and redraw on activation
 * changes, then passes every message to the saved procedure.
 */
#include "ui/main_wndproc.h"

#include "ui/draw_main.h"
#include "ui/mp3_main.h"

WindowProc PrevMainWndProc = nullptr;

int32_t Main_WndProc(int32_t window, uint32_t msg, int32_t wparam, int32_t lparam) {
  if (msg == Msg_Activate && (wparam == Activate_Active || wparam == Activate_ClickActive)) {
    MainActive = True;
    Draw_Main();
  }
  if (msg == Msg_Activate && wparam == Activate_Inactive) {
    MainActive = False;
    Draw_Main();
  }
  return Call_Window_Proc(PrevMainWndProc, window, msg, wparam, lparam);
}

void Restore_Main_WndProc() { PrevMainWndProc = Set_Window_Proc(MP3_Main, PrevMainWndProc); }
