/*
 * Keeps each started QTimer in a vector slot whose index plus one is its id, reusing the first
 * free slot; ticks come from the calling thread's event loop.
 */
#include "platform/desktop/interface_timer.h"

#include <QTimer>
#include <vector>

namespace {

std::vector<QTimer*> Timers;  // slot id - 1; null: free

}  // namespace

int32_t Start_Interface_Timer(int interval_ms, void (*tick)()) {
  size_t slot = 0;
  while (slot < Timers.size() && Timers[slot]) ++slot;
  if (slot == Timers.size()) Timers.push_back(nullptr);
  auto* timer = new QTimer();
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, [tick] { tick(); });
  timer->start(interval_ms);
  Timers[slot] = timer;
  // Ids start at 1, so 0 never names a timer: slot 2 gives id 3.
  return static_cast<int32_t>(slot + 1);
}

void Stop_Interface_Timer(int32_t id) {
  if (id < 1 || static_cast<size_t>(id) > Timers.size() || !Timers[id - 1]) return;
  delete Timers[id - 1];
  Timers[id - 1] = nullptr;
}
