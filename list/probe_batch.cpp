#include "list/probe_batch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/probe_remote.h"
#include "platform/probe_step.h"

namespace {

/// Whether the slots' probes have work of their own once a file is open (a
/// tag parsed, a catalogue row made): on a local disk that work is for the
/// processor, which the ring would do on its one thread.
bool Hooked(const ProbeSlot* slots, size_t count) {
  return std::any_of(slots, slots + count, [](const ProbeSlot& slot) { return slot.Opened != nullptr; });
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

ProbeMode Start_ProbeEngine(ProbeEngine& engine, ProbeMode wanted, int depth, const CodePage& page,
                            std::string& reason) {
  Stop_ProbeEngine(engine);
  reason.clear();
  if (!Copy_CodePage(page, engine.Page) || !Copy_CodePage(page, engine.Worker.Page))
    reason = "no converter for the code page is left";
  if (depth < 1) depth = 1;
  if (wanted == ProbeMode::Serial) return engine.Remote;
  // A local disk answers from memory: there the ring, which opens files
  // listed as regular files, measures them on the open file and reads them
  // with one system call for many, is the fastest; where the kernel refuses
  // it, one probe after another beats many threads, which contend in the
  // kernel. On a share the pool keeps as many probes in flight as the ring
  // would, and where it was measured (a FUSE share answering after 1 or 5 ms)
  // it finished sooner, at a third of the ring's system time.
  if (wanted != ProbeMode::Pool) engine.Ring = Start_ProbeRing(depth, reason);
  if (engine.Ring) engine.Local = ProbeMode::Ring;
  if (wanted == ProbeMode::Ring && engine.Ring) return engine.Remote = engine.Local;
  std::string pool_reason;
  engine.Pool = Start_ProbePool(depth, engine.Page, pool_reason);
  if (engine.Pool) engine.Remote = ProbeMode::Pool;
  else reason += (reason.empty() ? "" : "; ") + pool_reason;
  if (wanted != ProbeMode::Automatic) engine.Local = engine.Remote;
  return engine.Remote;
}

void Probe_Batch(ProbeEngine& engine, ProbeSlot* slots, size_t count) {
  if (engine.Ring && Ring_Broken(*engine.Ring) && engine.Local == ProbeMode::Ring) {
    // The kernel stopped taking the ring's calls: blocking calls from now on.
    engine.Local = engine.Remote == ProbeMode::Ring ? ProbeMode::Serial : engine.Remote;
    if (engine.Remote == ProbeMode::Ring) engine.Remote = engine.Local;
  }
  // On a share the probes spread over the folders; a local disk takes them
  // in batch order.
  const bool remote = Holds_RemoteFolder(slots, count);
  const ProbeMode mode = remote ? engine.Remote : engine.Local;
  if (mode == ProbeMode::Serial) {
    for (size_t i = 0; i < count; ++i) Probe_Entry(slots[i], engine.Worker);
    return;
  }
  if (mode == ProbeMode::Ring && engine.Remote == ProbeMode::Pool && Hooked(slots, count)) {
    // A thread a core: more only contend in the kernel.
    return Probe_WithPool(*engine.Pool, slots, count, false, std::max(2u, std::thread::hardware_concurrency()));
  }
  if (mode == ProbeMode::Ring) Probe_WithRing(*engine.Ring, slots, count, remote, engine.Worker);
  else Probe_WithPool(*engine.Pool, slots, count, remote);
}

void Stop_ProbeEngine(ProbeEngine& engine) {
  Stop_ProbeRing(engine.Ring);
  Stop_ProbePool(engine.Pool);
  engine.Remote = engine.Local = ProbeMode::Serial;
}

std::string Probe_FailureText(const ProbeSlot& slot) { return std::strerror(slot.Error); }
