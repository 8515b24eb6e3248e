#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/probe_slot.h"

// Probing on a pool of threads, each doing one blocking probe at a time: the
// back end for shares, where each probe waits a round trip, and for probes
// whose own work is for the processor rather than the disk.

/// Makes a pool of up to threads workers that wait for batches: one starts
/// now, the others when a batch first wants them. False, with the reason,
/// when not one could be started.
bool Start_ProbePool(int threads, std::string& reason);

/// Probes every slot, as many at once as there are workers, or at most width
/// at once; returns when all are done. Needs a started pool.
void Probe_WithPool(ProbeSlot* slots, size_t count, size_t width = SIZE_MAX);

/// Ends and joins every worker.
void Stop_ProbePool();
