#include "ui/status_display.h"

#include "list/status_sink.h"
#include "platform/desktop/sound.h"
#include "platform/desktop/toolkit.h"
#include "platform/utf16.h"

SurfaceId TextBuf = 0;

namespace {

constexpr int CanvasWidth = 257;
constexpr int CanvasHeight = 177;
constexpr int TypingPauseMs = 25;
// The standard window colours: black text on white. White leaves the panel
// under it unchanged in the AND copy; black text turns it black.
constexpr uint32_t WindowColor = 0xFFFFFF;
constexpr uint32_t WindowTextColor = 0x000000;

/// The row of the line typed last: a line in the next row goes below it.
int LastRowY = 0;
/// Nothing has been typed since the panel was last cleared.
bool PanelEmpty = true;

bool Splits_Pair(const std::u16string& s, size_t count) {
  return count < s.size() && Is_LeadSurrogate(s[count - 1]);
}

void Cue() { Play_Sound("ring02.wav"); }

}  // namespace

void Create_TextBuf() {
  TextBuf = Create_Canvas(CanvasWidth, CanvasHeight, WindowColor);
  // An invisible space loads the font now, so that the first line typed
  // keeps its pace.
  Draw_Text(TextBuf, u" ", 0, 0, WindowTextColor);
}

void Free_TextBuf() {
  Free_Surface(TextBuf);
  TextBuf = 0;
}

void Clear_Text() {
  {
    std::lock_guard<std::mutex> hold(Surface_Lock());
    Fill_Surface(TextBuf, WindowColor);
  }
  PanelEmpty = true;
}

void Type_Text(const std::u16string& text, int x, int y) {
  const std::u16string s = Shown_Text(text);
  for (size_t count = 1; count <= s.size(); ++count) {
    // A character outside the basic plane is one step, not two halves.
    if (Splits_Pair(s, count)) continue;
    {
      // The whole prefix again from the same origin: no per-character positions.
      std::lock_guard<std::mutex> hold(Surface_Lock());
      Draw_Text(TextBuf, s.substr(0, count), x, y, WindowTextColor);
    }
    PanelEmpty = false;
    Wait_Ms(TypingPauseMs);
  }
  Process_Events();
}

void Wait_Ms(int ms) { Wait_Events(ms); }

void Show_StatusLine(StatusLine line, int32_t count, int pause_ms) {
  const StatusLineLook& look = Status_Look(line);
  // A pause lets the lines on the panel be read; an empty panel has none.
  if (look.PausesFirst && !PanelEmpty) Wait_Ms(pause_ms);
  if (look.ClearsFirst) Clear_Text();
  const int y = Status_Y(line, LastRowY);
  Type_Text(Status_Text(line, count), StatusLineX, y);
  LastRowY = y;
  if (look.Cues) Cue();
}

StatusSink Status_Panel() {
  StatusSink panel;
  panel.Show = [](StatusLine line, int32_t count) { Show_StatusLine(line, count); };
  panel.Process_Events = Process_Events;
  return panel;
}
