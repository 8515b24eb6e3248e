#include "ui/list_run.h"

#include "list/off_interface.h"
#include "platform/list_file.h"
#include "ui/menu_choices.h"
#include "ui/status_display.h"

ListSettings Settings;
std::atomic<Flag> Busy{False};
std::atomic<Flag> WaitingOnReads{False};
StatusSink (*Run_Sink)() = Status_Panel;

namespace {

/// Set by a quit during a run; the job's reading threads look at it.
std::atomic<bool> QuitAsked{false};

/// Whether the list can be written where the job's settings send it, asked
/// off the interface thread: the list folder may be on a share that does not
/// answer, and quit must still act meanwhile.
bool List_Writable(const ListSettings& job, const StatusSink& panel) {
  const std::string path = List_Path(job);
  bool writable = false;
  Run_OffInterface([&] {
    std::string reason;
    writable = Can_WriteListFile(path, reason);
  }, panel.Process_Events, panel.Waiting_OnReads);
  return writable;
}

/// A list that cannot be written is told at once, on a cleared panel, with
/// the lines that close a failed run; no folder is searched.
void Refuse_Run(const StatusSink& panel) {
  Clear_Text();
  if (!panel.Show) return;
  panel.Show(StatusLine::WriteFailed, 0);
  panel.Show(StatusLine::NoList, 0);
  panel.Show(StatusLine::Thanks, 0);
}

}  // namespace

void Run_ListJob() {
  Busy = True;
  QuitAsked = false;
  StatusSink panel = Run_Sink();
  panel.Waiting_OnReads = [](bool waiting) { WaitingOnReads = waiting ? True : False; };
  const ListSettings job = Job_Settings(Settings, Choices);
  if (!List_Writable(job, panel)) {
    // After a quit the windows are gone: nothing is shown.
    if (!QuitAsked) Refuse_Run(panel);
  } else if (!QuitAsked) {
    Create_ID3List(job, panel, QuitAsked);
  }
  Busy = False;
}

void Quit_ListJob() { QuitAsked = true; }
