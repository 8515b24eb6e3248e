#include "list/probe_batch.h"

#include <cstdlib>
#include <cstring>

#include "platform/probe_entry.h"
#include "platform/probe_pool.h"
#include "platform/probe_remote.h"
#include "platform/probe_ring.h"

namespace {

ProbeMode Running = ProbeMode::Serial;  ///< the back end of a batch with an entry on a share
/// Automatic: a batch wholly on local disks is probed on the calling thread.
/// Its requests are answered from memory, and there one thread does them
/// faster than several, which contend in the kernel, or than the ring, which
/// hands every measure to a kernel worker.
bool LocalSerially = false;

void Probe_Serially(ProbeSlot* slots, size_t count) {
  for (size_t i = 0; i < count; ++i) Probe_Entry(slots[i]);
}

}  // namespace

ProbeMode Probe_ModeFromEnvironment() {
  const char* asked = std::getenv("QUAVERON_PROBE");
  if (!asked) return ProbeMode::Automatic;
  if (!std::strcmp(asked, "serial")) return ProbeMode::Serial;
  if (!std::strcmp(asked, "pool")) return ProbeMode::Pool;
  if (!std::strcmp(asked, "ring")) return ProbeMode::Ring;
  return ProbeMode::Automatic;
}

ProbeMode Start_ProbeEngine(ProbeMode wanted, int depth, std::string& reason) {
  Stop_ProbeEngine();
  reason.clear();
  if (depth < 1) depth = 1;
  if (wanted == ProbeMode::Serial) return Running = ProbeMode::Serial;
  // On a share the pool keeps as many probes in flight as the ring and ends
  // sooner: a probe's steps follow each other on its thread, where the ring
  // waits for a kernel worker at each step.
  LocalSerially = wanted == ProbeMode::Automatic;
  if (wanted == ProbeMode::Ring && Start_ProbeRing(depth, reason)) return Running = ProbeMode::Ring;
  std::string pool_reason;
  if (Start_ProbePool(depth, pool_reason)) return Running = ProbeMode::Pool;
  reason += (reason.empty() ? "" : "; ") + pool_reason;
  return Running = ProbeMode::Serial;
}

void Probe_Batch(ProbeSlot* slots, size_t count) {
  if (LocalSerially && !Holds_RemoteFolder(slots, count)) return Probe_Serially(slots, count);
  switch (Running) {
    case ProbeMode::Ring: Probe_WithRing(slots, count); break;
    case ProbeMode::Pool: Probe_WithPool(slots, count); break;
    default: Probe_Serially(slots, count); break;
  }
}

void Stop_ProbeEngine() {
  if (Running == ProbeMode::Ring) Stop_ProbeRing();
  if (Running == ProbeMode::Pool) Stop_ProbePool();
  Running = ProbeMode::Serial;
  LocalSerially = false;
}

std::string Probe_FailureText(const ProbeSlot& slot) { return std::strerror(slot.Error); }
