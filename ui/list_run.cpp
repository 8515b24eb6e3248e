#include "ui/list_run.h"

#include "ui/status_display.h"

ListSettings Settings;
std::atomic<Flag> Busy{False};
std::atomic<Flag> WaitingOnReads{False};
StatusSink (*Run_Sink)() = Status_Panel;

namespace {

/// Set by a quit during a run; the job's reading threads look at it.
std::atomic<bool> QuitAsked{false};

}  // namespace

void Run_ListJob() {
  Busy = True;
  QuitAsked = false;
  StatusSink panel = Run_Sink();
  panel.Waiting_OnReads = [](bool waiting) { WaitingOnReads = waiting ? True : False; };
  Create_ID3List(Settings, panel, QuitAsked);
  Busy = False;
}

void Quit_ListJob() { QuitAsked = true; }
