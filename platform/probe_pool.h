#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/code_page.h"
#include "platform/probe_slot.h"

// Probing on a pool of threads, each doing one blocking probe at a time: the
// back end for shares, where each probe waits a round trip, and for probes
// whose own work is for the processor rather than the disk.
//
// Threads: one thread (the owner) starts the pool, hands it batches and
// stops it. Each worker holds a ProbeWorker of its own (its code page's
// converters among it); a worker touches only the slots it draws and that.

struct ProbePool;
/// Stops and frees a pool (see Stop_ProbePool).
struct ProbePoolEnd {
  void operator()(ProbePool* pool) const;
};
using ProbePoolPtr = std::unique_ptr<ProbePool, ProbePoolEnd>;

/// Makes a pool of up to threads workers that wait for batches, converting
/// in copies of page: one starts now, the others when a batch first wants
/// them. Null, with the reason, when not one could be started.
ProbePoolPtr Start_ProbePool(int threads, const CodePage& page, std::string& reason);

/// Probes every slot, as many at once as there are workers, or at most width
/// at once, spread over the slots' folders when spread is set
/// (FolderDealer), else in batch order; returns when all are done.
void Probe_WithPool(ProbePool& pool, ProbeSlot* slots, size_t count, bool spread, size_t width = SIZE_MAX);

/// Ends and joins every worker; the pool is gone after it.
void Stop_ProbePool(ProbePoolPtr& pool);
