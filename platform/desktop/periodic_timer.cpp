#include "platform/desktop/periodic_timer.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct PeriodicTimer {
  int32_t Id;          ///< 0: slot free
  bool Stop;           ///< set under Guard to end the thread
  std::thread Thread;  ///< runs the ticks
};

constexpr int MaxTimers = 4;
std::array<PeriodicTimer, MaxTimers> Timers{};  // slot id - 1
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
  for (int slot = 0; slot < MaxTimers; ++slot) {
    PeriodicTimer& timer = Timers[slot];
    if (timer.Id != 0) continue;
    timer.Id = slot + 1;
    timer.Stop = false;
    timer.Thread = std::thread(Run, &timer, period_ms, tick);
    return timer.Id;
  }
  return 0;
}

void Stop_Periodic_Timer(int32_t id) {
  if (id < 1 || id > MaxTimers) return;
  PeriodicTimer& timer = Timers[id - 1];
  {
    std::lock_guard<std::mutex> hold(Guard);
    if (timer.Id != id) return;
    timer.Stop = true;
  }
  Wake.notify_all();
  timer.Thread.join();
  std::lock_guard<std::mutex> hold(Guard);
  timer.Id = 0;
}
