#include "platform/desktop/periodic_timer.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct PeriodicTimer {
  int32_t Id;          ///< 0: slot free
  bool Stop;           ///< set under Guard to end the thread
  std::thread Thread;  ///< runs the ticks
};

// Slot id - 1. A deque, so that a running thread's timer stays where it is
// while more are added.
std::deque<PeriodicTimer> Timers;
std::mutex Guard;
std::condition_variable Wake;

void Run(PeriodicTimer* timer, int period_ms, void (*tick)()) {
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  std::unique_lock<std::mutex> lock(Guard);
  for (;;) {
    next += std::chrono::milliseconds(period_ms);
    // Waking on the condition lets Stop end the thread without waiting a period.
    if (Wake.wait_until(lock, next, [timer] { return timer->Stop; })) return;
    lock.unlock();
    tick();
    lock.lock();
    // A late tick is not made up for: start counting again from now.
    if (Clock::now() > next + std::chrono::milliseconds(period_ms)) next = Clock::now();
  }
}

}  // namespace

int32_t Start_Periodic_Timer(int period_ms, void (*tick)()) {
  std::lock_guard<std::mutex> hold(Guard);
  size_t slot = 0;
  while (slot < Timers.size() && Timers[slot].Id != 0) ++slot;
  if (slot == Timers.size()) Timers.emplace_back();
  PeriodicTimer& timer = Timers[slot];
  // A stopped timer's thread has been joined; its slot takes a new one.
  timer.Id = static_cast<int32_t>(slot + 1);
  timer.Stop = false;
  timer.Thread = std::thread(Run, &timer, period_ms, tick);
  return timer.Id;
}

void Stop_Periodic_Timer(int32_t id) {
  PeriodicTimer* found = nullptr;
  {
    std::lock_guard<std::mutex> hold(Guard);
    if (id < 1 || static_cast<size_t>(id) > Timers.size() || Timers[id - 1].Id != id) return;
    found = &Timers[id - 1];
    found->Stop = true;
  }
  PeriodicTimer& timer = *found;
  Wake.notify_all();
  timer.Thread.join();
  std::lock_guard<std::mutex> hold(Guard);
  timer.Id = 0;
}
