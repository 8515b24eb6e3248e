#include "platform/probe_ring.h"

#include <errno.h>
#include <fcntl.h>
#include <liburing.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/probe_entry.h"
#include "platform/probe_remote.h"

namespace {

/// The step a probe in flight waits for.
enum class Step { OpenFirst, Measure, CheckLink, Open, Read, Close };

/// One probe in flight.
struct Work {
  ProbeSlot* Slot;
  Step Waiting;
  int Fd;
  struct statx Attributes;  ///< what the measure found; the kernel writes it
};

io_uring Ring;
bool RingReady = false;
std::vector<Work> Works;   ///< one per probe that may be in flight
std::vector<Work*> Idle;   ///< the works not in flight

constexpr unsigned Wanted = STATX_TYPE | STATX_SIZE;

int LastFolder = -1;  ///< the folder Is_Remote looked at last, in this batch
bool LastRemote = false;

bool Is_Remote(int folder) {
  if (folder != LastFolder) {
    LastFolder = folder;
    LastRemote = Is_RemoteFolder(folder);
  }
  return LastRemote;
}

io_uring_sqe* Next_Entry() {
  io_uring_sqe* sqe = io_uring_get_sqe(&Ring);
  if (!sqe) {  // the queue holds one entry per work, so this only follows a lost submit
    io_uring_submit(&Ring);
    sqe = io_uring_get_sqe(&Ring);
  }
  return sqe;
}

void Ask(Work& work, Step step) {
  io_uring_sqe* sqe = Next_Entry();
  ProbeSlot& slot = *work.Slot;
  switch (step) {
    case Step::OpenFirst:
      io_uring_prep_openat(sqe, slot.Folder, slot.Name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0);
      break;
    case Step::Measure:
      io_uring_prep_statx(sqe, slot.Folder, slot.Name, 0, Wanted, &work.Attributes);
      break;
    case Step::CheckLink:
      io_uring_prep_statx(sqe, slot.Folder, slot.Name, AT_SYMLINK_NOFOLLOW, Wanted, &work.Attributes);
      break;
    case Step::Open:
      io_uring_prep_openat(sqe, slot.Folder, slot.Name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
      break;
    case Step::Read:
      io_uring_prep_read(sqe, work.Fd, slot.Tail, ProbeTailSize,
                         work.Attributes.stx_size - ProbeTailSize);
      break;
    case Step::Close:
      io_uring_prep_close(sqe, work.Fd);
      break;
  }
  io_uring_sqe_set_data(sqe, &work);
  // On a share, straight to a kernel worker: tried inline first, a step that
  // has to wait gets a new worker only once the others sleep, and the probes
  // in flight then wait one behind the other. On a local disk most steps are
  // done inline, which is cheaper.
  if (Is_Remote(slot.Folder)) io_uring_sqe_set_flags(sqe, IOSQE_ASYNC);
  work.Waiting = step;
}

void Fail(ProbeSlot& slot, int error) {
  slot.Outcome = ProbeOutcome::Failed;
  slot.Error = error;
}

/// Measures the file work has open into its Attributes; false when it cannot.
bool Measure_Opened(Work& work) {
  struct stat st;
  if (fstat(work.Fd, &st) != 0) return false;
  work.Attributes.stx_mode = static_cast<uint16_t>(st.st_mode);
  work.Attributes.stx_size = static_cast<uint64_t>(st.st_size);
  return true;
}

/// Goes on with a regular file of 128 bytes or more that work has open.
void Read_Opened(Work& work) {
  ProbeSlot& slot = *work.Slot;
  if (slot.Opened) {
    // Reads of their own, done here with plain calls.
    slot.Opened(slot, work.Fd, static_cast<int64_t>(work.Attributes.stx_size));
    Ask(work, Step::Close);
  } else {
    Ask(work, Step::Read);
  }
}

/// Takes the result of the step work waited for; false when the probe is done.
bool Advance(Work& work, int result) {
  ProbeSlot& slot = *work.Slot;
  const int64_t size = static_cast<int64_t>(work.Attributes.stx_size);
  if (result == -EAGAIN || result == -EINTR) {
    Ask(work, work.Waiting);
    return true;
  }
  switch (work.Waiting) {
    case Step::OpenFirst:
      // As Probe_Entry does: measured on the open file, which answers from
      // memory; anything it cannot open so is measured first.
      if (result < 0) {
        Ask(work, Step::Measure);
        return true;
      }
      work.Fd = result;
      if (!Measure_Opened(work)) {
        close(work.Fd);
        Ask(work, Step::Measure);
        return true;
      }
      slot.Outcome = Outcome_OfMode(work.Attributes.stx_mode, static_cast<int64_t>(work.Attributes.stx_size));
      if (slot.Outcome != ProbeOutcome::Pending) Ask(work, Step::Close);
      else Read_Opened(work);
      return true;
    case Step::Measure:
      if (result < 0) {
        if (result != -ENOENT) return Fail(slot, -result), false;
        Ask(work, Step::CheckLink);
        return true;
      }
      slot.Outcome = Outcome_OfMode(work.Attributes.stx_mode, size);
      if (slot.Outcome != ProbeOutcome::Pending) return false;
      Ask(work, Step::Open);
      return true;
    case Step::CheckLink:
      if (result == 0 && S_ISLNK(work.Attributes.stx_mode)) slot.Outcome = ProbeOutcome::NotRegular;
      else Fail(slot, ENOENT);
      return false;
    case Step::Open:
      if (result < 0) return Fail(slot, -result), false;
      work.Fd = result;
      Read_Opened(work);
      return true;
    case Step::Read:
      // A short read is finished the plain way, as a serial probe would.
      if (result < 0) Fail(slot, -result);
      else Finish_Tail(slot, work.Fd, size, static_cast<size_t>(result));
      Ask(work, Step::Close);
      return true;
    case Step::Close:
      return false;
  }
  return false;
}

bool Supports_EveryStep(std::string& reason) {
  io_uring_probe* probe = io_uring_get_probe_ring(&Ring);
  if (!probe) {
    reason = "io_uring cannot tell which operations it supports";
    return false;
  }
  bool all = true;
  for (int op : {IORING_OP_STATX, IORING_OP_OPENAT, IORING_OP_READ, IORING_OP_CLOSE})
    all = all && io_uring_opcode_supported(probe, op);
  io_uring_free_probe(probe);
  if (!all) reason = "io_uring lacks an operation that probing needs";
  return all;
}

}  // namespace

bool Start_ProbeRing(int depth, std::string& reason) {
  const int error = io_uring_queue_init(static_cast<unsigned>(depth), &Ring, 0);
  if (error < 0) {
    reason = std::string("io_uring refused: ") + strerror(-error);
    return false;
  }
  if (!Supports_EveryStep(reason)) {
    io_uring_queue_exit(&Ring);
    return false;
  }
  // By default there are few kernel workers, and on a network share each
  // waits a round trip: allow one per probe in flight.
  unsigned workers[2] = {static_cast<unsigned>(depth), static_cast<unsigned>(depth)};
  io_uring_register_iowq_max_workers(&Ring, workers);
  RingReady = true;
  Works.assign(static_cast<size_t>(depth), Work{});
  Idle.clear();
  for (Work& work : Works) Idle.push_back(&work);
  return true;
}

void Probe_WithRing(ProbeSlot* slots, size_t count) {
  LastFolder = -1;  // a descriptor of the last batch may name another folder now
  size_t next = 0, active = 0;
  while (next < count || active > 0) {
    for (; next < count && !Idle.empty(); ++next, ++active) {
      Work& work = *Idle.back();
      Idle.pop_back();
      work.Slot = &slots[next];
      work.Slot->Error = 0;
      // Measuring the open file waits on this thread: on a share that may
      // be a round trip, which would hold every probe in flight.
      const bool open_first = work.Slot->ListedRegular && !Is_Remote(work.Slot->Folder);
      Ask(work, open_first ? Step::OpenFirst : Step::Measure);
    }
    const int submitted = io_uring_submit_and_wait(&Ring, 1);
    if (submitted < 0 && submitted != -EINTR && submitted != -EBUSY) break;
    unsigned head, seen = 0;
    io_uring_cqe* cqe;
    io_uring_for_each_cqe(&Ring, head, cqe) {
      Work& work = *static_cast<Work*>(io_uring_cqe_get_data(cqe));
      if (!Advance(work, cqe->res)) {
        Idle.push_back(&work);
        --active;
      }
      ++seen;
    }
    io_uring_cq_advance(&Ring, seen);
  }
}

void Stop_ProbeRing() {
  if (!RingReady) return;
  io_uring_queue_exit(&Ring);
  RingReady = false;
  Works.clear();
  Idle.clear();
}
