#pragma once
#include <cstddef>
#include <string>

#include "platform/probe_slot.h"

// Probing through one io_uring: every step of up to depth probes is handed
// to the kernel in one system call, which also waits for the next results.

/// Sets up the ring for depth probes in flight. False, with the reason, when
/// the kernel refuses io_uring (a seccomp filter, a sysctl, an old kernel)
/// or lacks one of the operations a probe needs.
bool Start_ProbeRing(int depth, std::string& reason);

/// Probes every slot, depth at a time; returns when all are done. Needs a
/// started ring; one caller at a time.
void Probe_WithRing(ProbeSlot* slots, size_t count);

/// Gives the ring back.
void Stop_ProbeRing();
