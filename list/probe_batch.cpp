#include "list/probe_batch.h"

#include <cstdlib>
#include <cstring>

#include "platform/probe_entry.h"
#include "platform/probe_pool.h"
#include "platform/probe_ring.h"

namespace {

ProbeMode Running = ProbeMode::Serial;

}  // namespace

ProbeMode Probe_ModeFromEnvironment() {
  const char* asked = std::getenv("QUAVERON_PROBE");
  if (!asked) return ProbeMode::Automatic;
  if (!std::strcmp(asked, "serial")) return ProbeMode::Serial;
  if (!std::strcmp(asked, "pool")) return ProbeMode::Pool;
  return ProbeMode::Automatic;
}

ProbeMode Start_ProbeEngine(ProbeMode wanted, int depth, std::string& reason) {
  Stop_ProbeEngine();
  reason.clear();
  if (depth < 1) depth = 1;
  if (wanted == ProbeMode::Serial) return Running = ProbeMode::Serial;
  if (wanted != ProbeMode::Pool && Start_ProbeRing(depth, reason)) return Running = ProbeMode::Ring;
  std::string pool_reason;
  if (Start_ProbePool(depth, pool_reason)) return Running = ProbeMode::Pool;
  reason += (reason.empty() ? "" : "; ") + pool_reason;
  return Running = ProbeMode::Serial;
}

void Probe_Batch(ProbeSlot* slots, size_t count) {
  switch (Running) {
    case ProbeMode::Ring: Probe_WithRing(slots, count); break;
    case ProbeMode::Pool: Probe_WithPool(slots, count); break;
    default:
      for (size_t i = 0; i < count; ++i) Probe_Entry(slots[i]);
      break;
  }
}

void Stop_ProbeEngine() {
  if (Running == ProbeMode::Ring) Stop_ProbeRing();
  if (Running == ProbeMode::Pool) Stop_ProbePool();
  Running = ProbeMode::Serial;
}

std::string Probe_FailureText(const ProbeSlot& slot) {
  return slot.Error == 0 ? "the file shrank while it was read" : std::strerror(slot.Error);
}
