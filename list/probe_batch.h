#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/probe_pool.h"
#include "platform/probe_ring.h"
#include "platform/probe_slot.h"

// Probing many files at once. The caller knows the names first, each as an
// entry of an open folder, and hands them over as one batch of numbered
// slots; each slot comes back with exactly what a serial probe of that entry
// finds, whatever the order the probes ran in. On a share enough probes stay
// in flight to hide the round trips, spread over the batch's folders
// (platform/folder_dealer.h); on a
// local disk, which answers from memory, the probes take as few system calls
// as they can.
//
// Threads: one thread at a time starts an engine, probes through it and
// stops it (the job's reading thread). Its back ends' threads probe the
// slots of the batch in hand and nothing else; each holds a worker of its
// own, so a slot's hook runs with a code page no other thread converts in.

/// How batches are probed.
enum class ProbeMode {
  Automatic,  ///< a batch on a share as Pool does, one wholly on local disks as Ring does
  Serial,     ///< one probe after another on the calling thread
  Pool,       ///< a pool of threads, each doing one blocking probe at a time
  Ring,       ///< io_uring where the kernel allows it, else as Pool does
};

/// Probes in flight unless told otherwise: enough for a share with
/// milliseconds per round trip, cheap on a local disk.
constexpr int DefaultProbeDepth = 128;

/// One engine: the back ends it started and the worker of the thread that
/// owns it (serial probes and the ring's hooks run there).
struct ProbeEngine {
  ProbeMode Remote = ProbeMode::Serial;  ///< the back end of a batch with an entry on a share
  ProbeMode Local = ProbeMode::Serial;   ///< the back end of a batch wholly on local disks
  ProbePoolPtr Pool;
  ProbeRingPtr Ring;
  CodePage Page;                 ///< what every worker's page is a copy of
  ProbeWorker Worker;            ///< the owning thread's
};

/// The mode the hidden switch QUAVERON_PROBE asks for: "serial", "pool" or
/// "ring"; Automatic when it is unset or says anything else.
ProbeMode Probe_ModeFromEnvironment();

/// Makes engine ready to probe depth entries at once (1 or more) in the mode
/// asked for, its hooks converting in copies of page. Returns the mode in
/// use for a batch on a share: Ring for Ring, Pool for Automatic and Pool,
/// and for Ring where the kernel refuses io_uring, or Serial where not even
/// one thread starts; reason then says why each back end tried was not
/// taken (for Automatic, also why a local disk is probed serially), else is
/// empty.
ProbeMode Start_ProbeEngine(ProbeEngine& engine, ProbeMode wanted, int depth, const CodePage& page,
                            std::string& reason);

/// Probes slots[0] to slots[count - 1]: sets each slot's Outcome, Error and
/// Tail from its Folder and Name. The folders must stay open until it
/// returns. Serial when the engine is not started. A back end that fails
/// midway leaves no slot unprobed: its probes go on with blocking calls, or
/// end as Failed with the errno of what failed.
void Probe_Batch(ProbeEngine& engine, ProbeSlot* slots, size_t count);

/// Ends the threads or the ring of the engine; later batches run serially
/// until it is started again.
void Stop_ProbeEngine(ProbeEngine& engine);

/// Why a Failed slot failed, as a short text.
std::string Probe_FailureText(const ProbeSlot& slot);
