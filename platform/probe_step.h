#pragma once
#include <sys/stat.h>

#include <cstdint>

#include "platform/probe_slot.h"

// The one sequence of steps that probes a folder entry, for every back end.
// A probe is a small state that says which system call it waits for next;
// the back end makes that call (blocking, or through io_uring) and hands the
// result back, and the state moves on. So the serial probe, the pool and the
// ring cannot disagree on what a probe does.
//
// The sequence: an entry its folder listed as a regular file is opened first
// (refusing links, without blocking) and measured on the open file; anything
// else, and anything that open fails on, is measured by name (following
// links) and opened only when it is a regular file of 128 bytes or more. An
// open file is measured again on the open descriptor before anything is read,
// so an entry swapped for a FIFO or a device in between is closed unread.
// Then the last 128 bytes are read, or the slot's hook reads what it wants,
// and the file is closed.

/// The system call a probe waits for.
enum class ProbeCall : uint8_t {
  OpenFirst,  ///< openat, links refused: the entry was listed as a regular file
  Measure,    ///< statx by name, links followed
  CheckLink,  ///< statx by name, links not followed: is a failed measure a dangling link?
  Open,       ///< openat of a measured regular file
  Read,       ///< pread of what is still missing of the tail
  Close,      ///< close of the open file
  Done,       ///< nothing: the slot holds the outcome
};

/// How often a call that fails with EINTR or EAGAIN is tried again before
/// the probe fails with that error.
constexpr int ProbeRetries = 8;

/// One probe in flight. The back end owns it; the kernel may write into
/// Attributes while a measure is in flight.
struct ProbeState {
  ProbeSlot* Slot = nullptr;
  ProbeCall Next = ProbeCall::Done;
  int Fd = -1;
  int Retries = 0;       ///< EINTR and EAGAIN answers so far to the call in Next
  size_t Got = 0;        ///< bytes of the tail read so far
  int64_t Size = 0;      ///< the file's size as measured
  uint32_t Run = 0;      ///< the back end's own note of where it dealt the slot from
  struct statx Attributes;
};

/// Starts probing slot: clears its outcome and sets the first call. open_first
/// false measures first even an entry listed as a regular file (where a
/// measure of the open file would hold other probes, on a share).
void Probe_Begin(ProbeState& state, ProbeSlot& slot, bool open_first = true);

/// Takes the result of the call state waited for, as the system call gives
/// it (a count or descriptor, or minus errno), and sets the next call. Runs
/// the slot's hook, with worker, on the calling thread when its file is open.
void Probe_Advance(ProbeState& state, long result, ProbeWorker& worker);

/// Makes the call state waits for with a plain blocking system call and
/// returns its result as Probe_Advance takes it.
long Probe_CallBlocking(ProbeState& state);

/// Takes the probe in state to its end with blocking calls on the calling
/// thread, from whatever call it waits for.
void Probe_Finish(ProbeState& state, ProbeWorker& worker);

/// Probes slot to the end with blocking calls on the calling thread.
void Probe_Entry(ProbeSlot& slot, ProbeWorker& worker);

/// Ends a probe that cannot go on (its back end failed) as Failed with error,
/// closing its file. The slot is then named like any unreadable file.
void Probe_Abandon(ProbeState& state, int error);
