#pragma once
#include <atomic>
#include <functional>

#include "list/flag.h"

// Work that may wait on a read (a folder listing, a probe) runs off the
// interface thread, so that a share that stops answering never freezes the
// windows: the interface thread meanwhile only handles window events.

/// True while the interface thread waits for such work. Read by the
/// composition thread too.
extern std::atomic<Flag> WaitingOnReads;

/// Runs work on a thread of its own and returns when it is done. Meanwhile
/// the calling thread handles window events every few milliseconds through
/// Status.Process_Events, which work finds null, so that it never handles
/// them off the interface thread. Runs work on the calling thread when no
/// thread can be started.
void Run_OffInterface(const std::function<void()>& work);
