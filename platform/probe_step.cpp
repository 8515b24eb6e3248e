#include "platform/probe_step.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/file_read.h"

namespace {

constexpr unsigned Wanted = STATX_TYPE | STATX_SIZE;
constexpr int OpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

/// What a measured entry is: NotRegular, TooShort, or Pending for a regular
/// file of 128 bytes or more.
ProbeOutcome Outcome_OfMode(mode_t mode, int64_t size) {
  if (!S_ISREG(mode)) return ProbeOutcome::NotRegular;
  if (size < static_cast<int64_t>(ProbeTailSize)) return ProbeOutcome::TooShort;
  return ProbeOutcome::Pending;
}

void Finish(ProbeState& state, ProbeOutcome outcome, int error = 0) {
  state.Slot->Outcome = outcome;
  state.Slot->Error = error;
  state.Next = state.Fd >= 0 ? ProbeCall::Close : ProbeCall::Done;
}

/// The file is open: measures it on the descriptor, whatever was measured by
/// name, and goes on to read a regular file of 128 bytes or more, through
/// the hook when the slot has one. Anything else is closed unread. False
/// when the open file cannot be measured.
bool Opened(ProbeState& state, ProbeWorker& worker) {
  struct stat st;
  if (fstat(state.Fd, &st) != 0) return false;
  state.Size = st.st_size;
  const ProbeOutcome outcome = Outcome_OfMode(st.st_mode, st.st_size);
  if (outcome != ProbeOutcome::Pending) {
    Finish(state, outcome);
    return true;
  }
  ProbeSlot& slot = *state.Slot;
  if (slot.Opened) {
    // The hook reads what it wants itself, with plain calls.
    slot.Modified = st.st_mtime;
    slot.Opened(slot, state.Fd, state.Size, worker);
    state.Next = ProbeCall::Close;
    return true;
  }
  state.Got = 0;
  state.Next = ProbeCall::Read;
  return true;
}

/// A read gave result bytes of the tail (0 at the end of the file).
void Read_Done(ProbeState& state, long result) {
  ProbeSlot& slot = *state.Slot;
  if (result > 0) {
    state.Got += static_cast<size_t>(result);
    if (state.Got < ProbeTailSize) return;  // the rest is read next
    Finish(state, std::memcmp(slot.Tail, "TAG", 3) == 0 ? ProbeOutcome::Tagged : ProbeOutcome::Untagged);
    return;
  }
  // The end came early. A file that shrank since it was measured is now what
  // a short file always is, passed over; one that still claims the bytes it
  // did not give was not read.
  if (File_Shrank(state.Fd, state.Size)) Finish(state, ProbeOutcome::TooShort);
  else Finish(state, ProbeOutcome::Failed, EIO);
}

/// Whether a failed call is worth trying again, and counts the try.
bool Retry(ProbeState& state, long result) {
  if (result != -EINTR && result != -EAGAIN) return false;
  return ++state.Retries <= ProbeRetries;
}

}  // namespace

void Probe_Begin(ProbeState& state, ProbeSlot& slot, bool open_first) {
  state.Slot = &slot;
  state.Fd = -1;
  state.Retries = 0;
  state.Got = 0;
  state.Size = 0;
  slot.Outcome = ProbeOutcome::Pending;
  slot.Error = 0;
  state.Next = slot.ListedRegular && open_first ? ProbeCall::OpenFirst : ProbeCall::Measure;
}

void Probe_Advance(ProbeState& state, long result, ProbeWorker& worker) {
  // The same call again; never a close, which frees its descriptor whatever it says.
  if (state.Next != ProbeCall::Close && Retry(state, result)) return;
  state.Retries = 0;
  const long error = -result;
  switch (state.Next) {
    case ProbeCall::OpenFirst:
      // Anything it cannot open so is measured first, which finds out why.
      if (result >= 0) {
        state.Fd = static_cast<int>(result);
        if (Opened(state, worker)) return;
        close(state.Fd);
        state.Fd = -1;
      }
      state.Next = ProbeCall::Measure;
      return;
    case ProbeCall::Measure:
      if (result == -ENOENT || result == -ELOOP) {
        state.Next = ProbeCall::CheckLink;
        return;
      }
      if (result < 0) return Finish(state, ProbeOutcome::Failed, static_cast<int>(error));
      state.Size = static_cast<int64_t>(state.Attributes.stx_size);
      if (Outcome_OfMode(state.Attributes.stx_mode, state.Size) != ProbeOutcome::Pending)
        return Finish(state, Outcome_OfMode(state.Attributes.stx_mode, state.Size));
      state.Next = ProbeCall::Open;
      return;
    case ProbeCall::CheckLink:
      // A link that leads nowhere, or round in a loop, is no file at all.
      if (result == 0 && S_ISLNK(state.Attributes.stx_mode)) return Finish(state, ProbeOutcome::NotRegular);
      return Finish(state, ProbeOutcome::Failed, ENOENT);
    case ProbeCall::Open:
      if (result < 0) return Finish(state, ProbeOutcome::Failed, static_cast<int>(error));
      state.Fd = static_cast<int>(result);
      if (!Opened(state, worker)) Finish(state, ProbeOutcome::Failed, errno);
      return;
    case ProbeCall::Read:
      if (result < 0) return Finish(state, ProbeOutcome::Failed, static_cast<int>(error));
      return Read_Done(state, result);
    case ProbeCall::Close:
      state.Fd = -1;
      state.Next = ProbeCall::Done;
      return;
    case ProbeCall::Done:
      return;
  }
}

long Probe_CallBlocking(ProbeState& state) {
  // A share that answers "try again" gets a moment before it is asked again.
  if (state.Retries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(state.Retries));
  const ProbeSlot& slot = *state.Slot;
  long result = 0;
  switch (state.Next) {
    case ProbeCall::OpenFirst: result = openat(slot.Folder, slot.Name, OpenFlags | O_NOFOLLOW); break;
    case ProbeCall::Measure: result = statx(slot.Folder, slot.Name, 0, Wanted, &state.Attributes); break;
    case ProbeCall::CheckLink:
      result = statx(slot.Folder, slot.Name, AT_SYMLINK_NOFOLLOW, Wanted, &state.Attributes);
      break;
    case ProbeCall::Open: result = openat(slot.Folder, slot.Name, OpenFlags); break;
    case ProbeCall::Read: {
      const int64_t at = state.Size - static_cast<int64_t>(ProbeTailSize) + static_cast<int64_t>(state.Got);
      result = pread(state.Fd, state.Slot->Tail + state.Got, ProbeTailSize - state.Got, at);
      break;
    }
    case ProbeCall::Close:
      close(state.Fd);  // the descriptor is gone whatever close says
      return 0;
    case ProbeCall::Done: return 0;
  }
  return result < 0 ? -errno : result;
}

void Probe_Finish(ProbeState& state, ProbeWorker& worker) {
  while (state.Next != ProbeCall::Done) Probe_Advance(state, Probe_CallBlocking(state), worker);
}

void Probe_Entry(ProbeSlot& slot, ProbeWorker& worker) {
  ProbeState state;
  Probe_Begin(state, slot);
  Probe_Finish(state, worker);
}

void Probe_Abandon(ProbeState& state, int error) {
  if (state.Fd >= 0) close(state.Fd);
  state.Fd = -1;
  state.Slot->Outcome = ProbeOutcome::Failed;
  state.Slot->Error = error;
  state.Next = ProbeCall::Done;
}
