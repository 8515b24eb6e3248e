#pragma once
#include <cstddef>
#include <string>

#include "platform/probe_slot.h"

// Probing on a pool of threads, each doing one blocking probe at a time: the
// back end for a system that refuses io_uring.

/// Starts threads workers that wait for batches. False, with the reason,
/// when not one could be started.
bool Start_ProbePool(int threads, std::string& reason);

/// Probes every slot, as many at once as there are workers; returns when
/// all are done. Needs a started pool.
void Probe_WithPool(ProbeSlot* slots, size_t count);

/// Ends and joins every worker.
void Stop_ProbePool();
