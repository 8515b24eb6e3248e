#include "platform/desktop/interface_timer.h"

#include <QTimer>
#include <array>

namespace {

constexpr int MaxTimers = 8;
std::array<QTimer*, MaxTimers> Timers{};  // slot id - 1; null: free

}  // namespace

int32_t Start_Interface_Timer(int interval_ms, void (*tick)()) {
  for (int slot = 0; slot < MaxTimers; ++slot) {
    if (Timers[slot]) continue;
    auto* timer = new QTimer();
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [tick] { tick(); });
    timer->start(interval_ms);
    Timers[slot] = timer;
    return slot + 1;
  }
  return 0;
}

void Stop_Interface_Timer(int32_t id) {
  if (id < 1 || id > MaxTimers || !Timers[id - 1]) return;
  delete Timers[id - 1];
  Timers[id - 1] = nullptr;
}
