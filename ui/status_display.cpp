#include "ui/status_display.h"

#include "list/status_sink.h"
#include "platform/desktop/sound.h"
#include "platform/desktop/toolkit.h"

SurfaceId TextBuf = 0;

namespace {

constexpr int CanvasWidth = 257;
constexpr int CanvasHeight = 177;
constexpr int TypingPauseMs = 25;
// The standard window colours: black text on white. White leaves the panel
// under it unchanged in the AND copy; black text turns it black.
constexpr uint32_t WindowColor = 0xFFFFFF;
constexpr uint32_t WindowTextColor = 0x000000;

bool Splits_Pair(const std::u16string& s, size_t count) {
  return count < s.size() && s[count - 1] >= 0xD800 && s[count - 1] <= 0xDBFF;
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
  std::lock_guard<std::mutex> hold(Surface_Lock());
  Fill_Surface(TextBuf, WindowColor);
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
    Wait_Ms(TypingPauseMs);
  }
  Process_Events();
}

void Wait_Ms(int ms) { Wait_Events(ms); }

void Use_Status_Panel() {
  Status.Clear_Text = Clear_Text;
  Status.Type_Text = Type_Text;
  Status.Wait_Ms = Wait_Ms;
  Status.Cue = Cue;
  Status.Process_Events = Process_Events;
}
