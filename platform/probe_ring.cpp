#include "platform/probe_ring.h"

#include <errno.h>
#include <fcntl.h>
#include <liburing.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/folder_dealer.h"
#include "platform/probe_remote.h"
#include "platform/probe_step.h"

struct ProbeRing {
  io_uring Ring;
  std::vector<ProbeState> States;  ///< one per probe that may be in flight
  std::vector<ProbeState*> Idle;   ///< the states not in flight
  /// The states whose calls were asked since the kernel last took the ring's
  /// calls: should it refuse, they have not reached it.
  std::vector<ProbeState*> Unsent;
  bool Broken = false;
  FolderDealer Dealer;  ///< which slot of the batch a free state takes
  int LastFolder = -1;  ///< the folder Is_Remote looked at last, in this batch
  bool LastRemote = false;
};

namespace {

constexpr unsigned Wanted = STATX_TYPE | STATX_SIZE;
constexpr int OpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
/// How many 1 ms pauses a broken ring waits for the calls the kernel holds.
constexpr int FallBackPauses = 5000;

bool Is_Remote(ProbeRing& ring, int folder) {
  if (folder != ring.LastFolder) {
    ring.LastFolder = folder;
    ring.LastRemote = Is_RemoteFolder(folder);
  }
  return ring.LastRemote;
}

io_uring_sqe* Next_Entry(ProbeRing& ring) {
  io_uring_sqe* sqe = io_uring_get_sqe(&ring.Ring);
  if (!sqe) {  // the queue holds one entry per state, so this only follows a lost submit
    io_uring_submit(&ring.Ring);
    ring.Unsent.clear();
    sqe = io_uring_get_sqe(&ring.Ring);
  }
  return sqe;
}

/// Hands the call state waits for to the kernel.
void Ask(ProbeRing& ring, ProbeState& state) {
  io_uring_sqe* sqe = Next_Entry(ring);
  const ProbeSlot& slot = *state.Slot;
  switch (state.Next) {
    case ProbeCall::OpenFirst:
      io_uring_prep_openat(sqe, slot.Folder, slot.Name, OpenFlags | O_NOFOLLOW, 0);
      break;
    case ProbeCall::Measure:
      io_uring_prep_statx(sqe, slot.Folder, slot.Name, 0, Wanted, &state.Attributes);
      break;
    case ProbeCall::CheckLink:
      io_uring_prep_statx(sqe, slot.Folder, slot.Name, AT_SYMLINK_NOFOLLOW, Wanted, &state.Attributes);
      break;
    case ProbeCall::Open: io_uring_prep_openat(sqe, slot.Folder, slot.Name, OpenFlags, 0); break;
    case ProbeCall::Read: {
      const uint64_t at = static_cast<uint64_t>(state.Size) - ProbeTailSize + state.Got;
      const unsigned missing = static_cast<unsigned>(ProbeTailSize - state.Got);
      io_uring_prep_read(sqe, state.Fd, state.Slot->Tail + state.Got, missing, at);
      break;
    }
    case ProbeCall::Close: io_uring_prep_close(sqe, state.Fd); break;
    case ProbeCall::Done: break;
  }
  io_uring_sqe_set_data(sqe, &state);
  // On a share, straight to a kernel worker: tried inline first, a call that
  // has to wait gets a new worker only once the others sleep, and the probes
  // in flight then wait one behind the other. On a local disk most calls are
  // done inline, which is cheaper.
  if (Is_Remote(ring, slot.Folder)) io_uring_sqe_set_flags(sqe, IOSQE_ASYNC);
  ring.Unsent.push_back(&state);
}

/// The kernel refused the ring's calls: the probes whose calls never reached
/// it go on with blocking calls; those it holds are waited for, without
/// asking the kernel (which refuses), and given up as failed with error when
/// they do not come back in time.
void Fall_Back(ProbeRing& ring, size_t& active, int error, ProbeWorker& worker) {
  ring.Broken = true;
  const auto finish_blocking = [&](ProbeState& state) {
    Probe_Finish(state, worker);
    ring.Idle.push_back(&state);
    --active;
  };
  const bool none_sent = io_uring_sq_ready(&ring.Ring) == ring.Unsent.size();
  for (ProbeState* state : ring.Unsent) {
    if (!none_sent) Probe_Abandon(*state, error);
    finish_blocking(*state);
  }
  ring.Unsent.clear();
  // A completion is posted without a call into the kernel, or as this thread
  // next enters it: each pause lets it come.
  for (int pauses = 0; active > 0 && pauses < FallBackPauses;) {
    io_uring_cqe* cqe = nullptr;
    if (io_uring_peek_cqe(&ring.Ring, &cqe) != 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++pauses;
      continue;
    }
    ProbeState& state = *static_cast<ProbeState*>(io_uring_cqe_get_data(cqe));
    Probe_Advance(state, cqe->res, worker);
    io_uring_cqe_seen(&ring.Ring, cqe);
    finish_blocking(state);
  }
  // What the kernel holds and does not give back is named as failed.
  for (ProbeState& state : ring.States) {
    if (state.Next == ProbeCall::Done || state.Slot == nullptr) continue;
    Probe_Abandon(state, error);
    ring.Idle.push_back(&state);
  }
  active = 0;
}

bool Supports_EveryCall(io_uring& uring, std::string& reason) {
  io_uring_probe* probe = io_uring_get_probe_ring(&uring);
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

ProbeRingPtr Start_ProbeRing(int depth, std::string& reason) {
  ProbeRingPtr ring(new ProbeRing);
  const int error = io_uring_queue_init(static_cast<unsigned>(depth), &ring->Ring, 0);
  if (error < 0) {
    reason = std::string("io_uring refused: ") + strerror(-error);
    delete ring.release();
    return nullptr;
  }
  if (!Supports_EveryCall(ring->Ring, reason)) return nullptr;
  // By default there are few kernel workers, and on a network share each
  // waits a round trip: allow one per probe in flight.
  unsigned workers[2] = {static_cast<unsigned>(depth), static_cast<unsigned>(depth)};
  io_uring_register_iowq_max_workers(&ring->Ring, workers);
  ring->States.assign(static_cast<size_t>(depth), ProbeState{});
  for (ProbeState& state : ring->States) ring->Idle.push_back(&state);
  return ring;
}

void Probe_WithRing(ProbeRing& ring, ProbeSlot* slots, size_t count, bool spread, ProbeWorker& worker) {
  ring.LastFolder = -1;  // a descriptor of the last batch may name another folder now
  Deal_Batch(ring.Dealer, slots, count, spread);
  size_t active = 0;
  bool dealt_all = false;
  uint32_t dealt = 0, run = 0;
  // Moves a probe on, hooks and all, until it waits for the kernel or is done.
  const auto go_on = [&](ProbeState& state) {
    if (state.Next != ProbeCall::Done) return Ask(ring, state);
    Deal_Done(ring.Dealer, state.Run);
    state.Slot = nullptr;
    ring.Idle.push_back(&state);
    --active;
  };
  while (!dealt_all || active > 0) {
    if (ring.Broken) {  // what is left, one after another
      while (Deal_Next(ring.Dealer, dealt, run)) Probe_Entry(slots[dealt], worker);
      return;
    }
    while (!ring.Idle.empty() && !dealt_all) {
      dealt_all = !Deal_Next(ring.Dealer, dealt, run);
      if (dealt_all) break;
      ProbeState& state = *ring.Idle.back();
      ring.Idle.pop_back();
      ++active;
      ProbeSlot& slot = slots[dealt];
      // Measuring the open file waits on this thread: on a share that may
      // be a round trip, which would hold every probe in flight.
      Probe_Begin(state, slot, !Is_Remote(ring, slot.Folder));
      state.Run = run;
      go_on(state);
    }
    if (active == 0) continue;
    const int submitted = io_uring_submit_and_wait(&ring.Ring, 1);
    if (submitted < 0 && submitted != -EINTR && submitted != -EBUSY) {
      Fall_Back(ring, active, -submitted, worker);
      continue;
    }
    if (submitted >= 0) ring.Unsent.clear();
    unsigned head, seen = 0;
    io_uring_cqe* cqe;
    io_uring_for_each_cqe(&ring.Ring, head, cqe) {
      ProbeState& state = *static_cast<ProbeState*>(io_uring_cqe_get_data(cqe));
      Probe_Advance(state, cqe->res, worker);
      go_on(state);
      ++seen;
    }
    io_uring_cq_advance(&ring.Ring, seen);
  }
}

bool Ring_Broken(const ProbeRing& ring) { return ring.Broken; }

void ProbeRingEnd::operator()(ProbeRing* ring) const {
  io_uring_queue_exit(&ring->Ring);
  delete ring;
}

void Stop_ProbeRing(ProbeRingPtr& ring) { ring.reset(); }
