#include "platform/probe_pool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/folder_dealer.h"
#include "platform/probe_step.h"

struct ProbePool {
  const CodePage* Page = nullptr;  ///< what each worker's page is a copy of
  std::vector<std::thread> Workers;
  size_t Capacity = 0;              ///< how many workers the pool may grow to
  std::mutex Lock;                  ///< guards everything below but Next
  std::condition_variable Wake;     ///< a new batch, or the end
  std::condition_variable Done;     ///< the last worker left the batch
  ProbeSlot* Batch = nullptr;
  size_t Width = 0;                 ///< how many workers take part in the current batch
  uint64_t Generation = 0;          ///< counts the batches handed out
  size_t Busy = 0;                  ///< workers not yet through the current batch
  bool Stopping = false;
  std::mutex DealLock;               ///< guards Dealer
  FolderDealer Dealer;              ///< which slot of the batch a free worker takes
};

namespace {

/// Probes the slots the dealer hands this worker until none is left.
void Probe_Dealt(ProbePool& pool, ProbeSlot* slots, ProbeWorker& worker) {
  uint32_t slot = 0, run = 0;
  for (;;) {
    {
      std::lock_guard deal(pool.DealLock);
      if (!Deal_Next(pool.Dealer, slot, run)) return;
    }
    Probe_Entry(slots[slot], worker);
    std::lock_guard deal(pool.DealLock);
    Deal_Done(pool.Dealer, run);
  }
}

/// seen is the batch handed out last when the worker was started: a worker
/// of a restarted pool must not take the previous run's batch for a new one.
/// index is the worker's place in the pool: those beyond the batch's width
/// leave it to the others.
void Work(ProbePool& pool, ProbeWorker worker, uint64_t seen, size_t index) {
  std::unique_lock lock(pool.Lock);
  for (;;) {
    pool.Wake.wait(lock, [&] { return pool.Stopping || pool.Generation != seen; });
    if (pool.Stopping) return;
    seen = pool.Generation;
    ProbeSlot* const slots = pool.Batch;
    const bool taking_part = index < pool.Width;
    lock.unlock();
    // One left out must not draw a slot either: a slot drawn is one probed.
    if (taking_part) Probe_Dealt(pool, slots, worker);
    lock.lock();
    if (--pool.Busy == 0) pool.Done.notify_one();
  }
}

/// Starts workers until there are wanted of them, or Capacity. Fewer than
/// asked still probe; false, with the reason, when there are none.
bool Grow(ProbePool& pool, size_t wanted, std::string& reason) {
  while (pool.Workers.size() < std::min(wanted, pool.Capacity)) {
    ProbeWorker worker;
    if (!Copy_CodePage(*pool.Page, worker.Page)) {
      if (pool.Workers.empty()) reason = "no converter for the code page is left";
      break;
    }
    try {
      // Only the owner hands out batches, so Generation cannot move meanwhile.
      pool.Workers.emplace_back(Work, std::ref(pool), std::move(worker), pool.Generation, pool.Workers.size());
    } catch (const std::system_error& e) {
      if (pool.Workers.empty()) reason = e.what();
      break;
    }
  }
  return !pool.Workers.empty();
}

}  // namespace

ProbePoolPtr Start_ProbePool(int threads, const CodePage& page, std::string& reason) {
  ProbePoolPtr pool(new ProbePool);
  pool->Page = &page;
  pool->Capacity = static_cast<size_t>(std::max(threads, 1));
  // One now, to learn whether threads can be started at all; the others when
  // a batch wants them, so a run on a local disk keeps no idle stacks.
  if (!Grow(*pool, 1, reason)) return nullptr;
  return pool;
}

void Probe_WithPool(ProbePool& pool, ProbeSlot* slots, size_t count, bool spread, size_t width) {
  std::string ignored;
  Grow(pool, width, ignored);
  std::unique_lock lock(pool.Lock);
  pool.Batch = slots;
  Deal_Batch(pool.Dealer, slots, count, spread);
  pool.Width = width;
  pool.Busy = pool.Workers.size();
  ++pool.Generation;
  pool.Wake.notify_all();
  pool.Done.wait(lock, [&] { return pool.Busy == 0; });
}

void ProbePoolEnd::operator()(ProbePool* pool) const {
  {
    std::lock_guard lock(pool->Lock);
    pool->Stopping = true;
  }
  pool->Wake.notify_all();
  for (std::thread& worker : pool->Workers) worker.join();
  delete pool;
}

void Stop_ProbePool(ProbePoolPtr& pool) { pool.reset(); }
