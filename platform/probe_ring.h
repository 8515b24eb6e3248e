#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/probe_slot.h"

// Probing through one io_uring: every call of up to depth probes is handed
// to the kernel in one system call, which also waits for the next results.
//
// Threads: one thread at a time starts the ring, probes through it and
// stops it; slot hooks run on that thread, with the worker it hands in.

struct ProbeRing;
/// Gives a ring back (see Stop_ProbeRing).
struct ProbeRingEnd {
  void operator()(ProbeRing* ring) const;
};
using ProbeRingPtr = std::unique_ptr<ProbeRing, ProbeRingEnd>;

/// Sets up a ring for depth probes in flight. Null, with the reason, when the
/// kernel refuses io_uring (a seccomp filter, a sysctl, an old kernel) or
/// lacks one of the operations a probe needs.
ProbeRingPtr Start_ProbeRing(int depth, std::string& reason);

/// Probes every slot, depth at a time, spread over the slots' folders when
/// spread is set (FolderDealer), else in batch order; returns when all are
/// done. Should the
/// kernel stop taking the ring's calls midway, every probe not yet done goes
/// on with plain blocking calls, and the ring is broken from then on.
void Probe_WithRing(ProbeRing& ring, ProbeSlot* slots, size_t count, bool spread, ProbeWorker& worker);

/// Whether the kernel has stopped taking the ring's calls.
bool Ring_Broken(const ProbeRing& ring);

/// Gives the ring back; it is gone after it.
void Stop_ProbeRing(ProbeRingPtr& ring);
