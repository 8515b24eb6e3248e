#pragma once
#include <atomic>

#include "list/create_id3list.h"
#include "list/flag.h"
#include "list/settings.h"

// The desktop program's list job: the settings the option window sets, and
// one run of the job at a time with the status panel following it.
//
// Threads: the interface thread alone reads and writes Settings and runs the
// job. Busy and WaitingOnReads are read by the composition thread too.

/// What the option window sets and the next run reads, with the main
/// window's menu choices (Job_Settings). A start begins from the defaults or
/// what the settings file kept.
extern ListSettings Settings;

/// True while the list job runs.
extern std::atomic<Flag> Busy;

/// True while the job waits for reads done off the interface thread.
extern std::atomic<Flag> WaitingOnReads;

/// Where a run reports: the status panel (Status_Panel) unless set otherwise.
extern StatusSink (*Run_Sink)();

/// Runs the list job with Settings and the menu's Choices, Busy true throughout, its lines typed
/// on the status panel. Returns when the job has ended.
void Run_ListJob();

/// Makes the running job stop probing and end at once, writing no list and
/// showing nothing more: the program is quitting. Callable from the window
/// events the job handles while it waits on reads.
void Quit_ListJob();
