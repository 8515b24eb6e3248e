/*
 * Keeps and calls each window's procedure pointer from its WindowRecord; setting one hands back
 * the one it replaced, so a procedure can pass messages on to it.
 */
#include "platform/desktop/window_proc.h"

#include "platform/desktop/window_table.h"

WindowProc Set_Window_Proc(WindowId window, WindowProc proc) {
  WindowRecord* record = Find_Window(window);
  if (!record) return nullptr;
  // The caller keeps this and passes each message on to it through Call_Window_Proc.
  WindowProc previous = record->Proc;
  record->Proc = proc;
  return previous;
}

int32_t Call_Window_Proc(WindowProc proc, int32_t window, uint32_t msg, int32_t wparam,
                         int32_t lparam) {
  return proc ? proc(window, msg, wparam, lparam) : 0;
}

int32_t Send_Window_Message(WindowId window, uint32_t msg, int32_t wparam, int32_t lparam) {
  WindowRecord* record = Find_Window(window);
  // An unknown or forgotten window answers 0, the same as a null procedure.
  return record ? Call_Window_Proc(record->Proc, window, msg, wparam, lparam) : 0;
}
