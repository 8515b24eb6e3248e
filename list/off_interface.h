#pragma once
#include <functional>

// Work that may wait on a read (a folder listing, a probe) runs off the
// calling thread, so that a share that stops answering never freezes the
// windows: the calling thread meanwhile only handles window events.

/// Runs work on a thread of its own and returns when it is done. Meanwhile
/// the calling thread calls process_events, when given, every few
/// milliseconds; waiting, when given, hears true before and false after.
/// Runs work on the calling thread when no thread can be started.
void Run_OffInterface(const std::function<void()>& work, const std::function<void()>& process_events,
                      const std::function<void(bool)>& waiting);
