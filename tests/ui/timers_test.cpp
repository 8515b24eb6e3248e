// Timer ids: never 0 however many timers run at once, and the last of many ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <vector>

#include "platform/desktop/interface_timer.h"
#include "platform/desktop/periodic_timer.h"
#include "platform/desktop/toolkit.h"

namespace {

std::atomic<int> InterfaceTicks{0};
std::atomic<int> PeriodicTicks{0};
void Interface_Tick() { ++InterfaceTicks; }
void Periodic_Tick() { ++PeriodicTicks; }

TEST(Timers, IdsAreNeverZeroAndEveryTimerTicks) {
  struct Kind {
    const char* Name;
    int32_t (*Start)(int, void (*)());
    void (*Stop)(int32_t);
    void (*Tick)();
    std::atomic<int>* Ticks;
  };
  const Kind kinds[] = {
      {"interface", Start_Interface_Timer, Stop_Interface_Timer, Interface_Tick, &InterfaceTicks},
      {"periodic", Start_Periodic_Timer, Stop_Periodic_Timer, Periodic_Tick, &PeriodicTicks},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    // Far more than the program runs: two of each kind.
    constexpr int Count = 20;
    std::vector<int32_t> ids;
    for (int i = 0; i < Count; ++i) ids.push_back(kind.Start(5, kind.Tick));
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), size_t{Count});
    for (int32_t id : ids) EXPECT_NE(id, 0);
    // The last one started, past any fixed number of slots, ticks alone.
    for (int i = 0; i + 1 < Count; ++i) kind.Stop(ids[static_cast<size_t>(i)]);
    *kind.Ticks = 0;
    for (int waited = 0; *kind.Ticks < 3 && waited < 5000; waited += 10) Wait_Events(10);
    EXPECT_GE(*kind.Ticks, 3);
    kind.Stop(ids.back());
    // A stopped timer's id is free again and is reused before a new one.
    const int32_t again = kind.Start(5, kind.Tick);
    EXPECT_EQ(again, *std::min_element(ids.begin(), ids.end()));
    kind.Stop(again);
  }
}

}  // namespace
