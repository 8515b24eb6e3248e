#include "list/probe_batch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/probe_entry.h"
#include "platform/probe_pool.h"
#include "platform/probe_remote.h"
#include "platform/probe_ring.h"

namespace {

// The back ends of a batch with an entry on a share, and of one wholly on
// local disks: the same but in Automatic mode.
ProbeMode Remote = ProbeMode::Serial;
ProbeMode Local = ProbeMode::Serial;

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
  if (wanted == ProbeMode::Serial) return Remote;
  // A local disk answers from memory: there the ring, which opens files
  // listed as regular files, measures them on the open file and reads them
  // with one system call for many, is the fastest; where the kernel refuses
  // it, one probe after another beats many threads, which contend in the
  // kernel. On a share the pool keeps as many probes in flight as the ring
  // would, and where it was measured (a FUSE share answering after 1 or 5 ms)
  // it finished sooner, at a third of the ring's system time.
  if (wanted != ProbeMode::Pool && Start_ProbeRing(depth, reason)) Local = ProbeMode::Ring;
  if (wanted == ProbeMode::Ring && Local == ProbeMode::Ring) return Remote = Local;
  std::string pool_reason;
  if (Start_ProbePool(depth, pool_reason)) Remote = ProbeMode::Pool;
  else reason += (reason.empty() ? "" : "; ") + pool_reason;
  if (wanted != ProbeMode::Automatic) Local = Remote;
  return Remote;
}

/// Whether the slots' probes have work of their own once a file is open (a
/// tag parsed, a catalogue row made): on a local disk that work is for the
/// processor, which the ring would do on its one thread.
bool Hooked(const ProbeSlot* slots, size_t count) {
  return std::any_of(slots, slots + count, [](const ProbeSlot& slot) { return slot.Opened != nullptr; });
}

void Probe_Batch(ProbeSlot* slots, size_t count) {
  const ProbeMode mode = Local == Remote || Holds_RemoteFolder(slots, count) ? Remote : Local;
  if (mode == ProbeMode::Ring && Remote == ProbeMode::Pool && Hooked(slots, count)) {
    // A thread a core: more only contend in the kernel.
    return Probe_WithPool(slots, count, std::max(2u, std::thread::hardware_concurrency()));
  }
  switch (mode) {
    case ProbeMode::Ring: Probe_WithRing(slots, count); break;
    case ProbeMode::Pool: Probe_WithPool(slots, count); break;
    default:
      for (size_t i = 0; i < count; ++i) Probe_Entry(slots[i]);
      break;
  }
}

void Stop_ProbeEngine() {
  Stop_ProbeRing();
  if (Remote == ProbeMode::Pool) Stop_ProbePool();
  Remote = Local = ProbeMode::Serial;
}

std::string Probe_FailureText(const ProbeSlot& slot) { return std::strerror(slot.Error); }
