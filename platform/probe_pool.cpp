#include "platform/probe_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/probe_entry.h"

namespace {

std::vector<std::thread> Workers;
size_t Capacity = 0;              ///< how many workers the pool may grow to
std::mutex Lock;                  ///< guards everything below but Next
std::condition_variable Wake;     ///< a new batch, or the end
std::condition_variable Done;     ///< the last worker left the batch
ProbeSlot* Batch = nullptr;
size_t BatchCount = 0;
size_t Width = 0;                 ///< how many workers take part in the current batch
uint64_t Generation = 0;          ///< counts the batches handed out
size_t Busy = 0;                  ///< workers not yet through the current batch
bool Stopping = false;
std::atomic<size_t> Next{0};      ///< the next slot of the batch to take

/// seen is the batch handed out last when the worker was started: a worker
/// of a restarted pool must not take the previous run's batch for a new one.
/// index is the worker's place in the pool: those beyond the batch's width
/// leave it to the others.
void Work(uint64_t seen, size_t index) {
  std::unique_lock lock(Lock);
  for (;;) {
    Wake.wait(lock, [&] { return Stopping || Generation != seen; });
    if (Stopping) return;
    seen = Generation;
    ProbeSlot* const slots = Batch;
    const size_t count = BatchCount;
    const bool taking_part = index < Width;
    lock.unlock();
    // One left out must not draw a slot either: a slot drawn is one probed.
    if (taking_part)
      for (size_t i = Next.fetch_add(1); i < count; i = Next.fetch_add(1)) Probe_Entry(slots[i]);
    lock.lock();
    if (--Busy == 0) Done.notify_one();
  }
}

/// Starts workers until there are wanted of them, or Capacity. Fewer than
/// asked still probe; false, with the reason, when there are none.
bool Grow(size_t wanted, std::string& reason) {
  while (Workers.size() < std::min(wanted, Capacity)) {
    try {
      // Only this thread hands out batches, so Generation cannot move meanwhile.
      Workers.emplace_back(Work, Generation, Workers.size());
    } catch (const std::system_error& e) {
      if (Workers.empty()) reason = e.what();
      break;
    }
  }
  return !Workers.empty();
}

}  // namespace

bool Start_ProbePool(int threads, std::string& reason) {
  Stopping = false;
  Capacity = static_cast<size_t>(threads);
  // One now, to learn whether threads can be started at all; the others when
  // a batch wants them, so a run on a local disk keeps no idle stacks.
  return Grow(1, reason);
}

void Probe_WithPool(ProbeSlot* slots, size_t count, size_t width) {
  std::string ignored;
  Grow(width, ignored);
  std::unique_lock lock(Lock);
  Batch = slots;
  BatchCount = count;
  Width = width;
  Next = 0;
  Busy = Workers.size();
  ++Generation;
  Wake.notify_all();
  Done.wait(lock, [] { return Busy == 0; });
}

void Stop_ProbePool() {
  {
    std::lock_guard lock(Lock);
    Stopping = true;
  }
  Wake.notify_all();
  for (std::thread& worker : Workers) worker.join();
  Workers.clear();
}
