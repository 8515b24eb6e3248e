#pragma once
#include <cstddef>
#include <string>

#include "platform/probe_slot.h"

// Probing many files at once. The caller knows the names first, each as an
// entry of an open folder, and hands them over as one batch of numbered
// slots; each slot comes back with exactly what a serial probe of that entry
// finds, whatever the order the probes ran in. On a share enough probes stay
// in flight to hide the round trips; on a local disk, which answers from
// memory, the probes take as few system calls as they can.

/// How batches are probed.
enum class ProbeMode {
  Automatic,  ///< a batch on a share as Pool does, one wholly on local disks as Ring does
  Serial,     ///< one probe after another on the calling thread
  Pool,       ///< a pool of threads, each doing one blocking probe at a time
  Ring,       ///< io_uring where the kernel allows it, else as Pool does
};

/// Probes in flight unless told otherwise: enough for a share with
/// milliseconds per round trip, cheap on a local disk.
constexpr int DefaultProbeDepth = 64;

/// The mode the hidden switch QUAVERON_PROBE asks for: "serial", "pool" or
/// "ring"; Automatic when it is unset or says anything else.
ProbeMode Probe_ModeFromEnvironment();

/// Makes the engine ready to probe depth entries at once (1 or more) in the
/// mode asked for. Returns the mode in use for a batch on a share: Ring for
/// Ring, Pool for Automatic and Pool, and for Ring where the kernel refuses
/// io_uring, or Serial where not even one thread starts; reason then says why
/// each back end tried was not taken (for Automatic, also why a local disk is
/// probed serially), else is empty.
ProbeMode Start_ProbeEngine(ProbeMode wanted, int depth, std::string& reason);

/// Probes slots[0] to slots[count - 1]: sets each slot's Outcome, Error and
/// Tail from its Folder and Name. The folders must stay open until it
/// returns. Serial when the engine is not started.
void Probe_Batch(ProbeSlot* slots, size_t count);

/// Ends the threads or the ring of the engine; later batches run serially
/// until it is started again.
void Stop_ProbeEngine();

/// Why a Failed slot failed, as a short text.
std::string Probe_FailureText(const ProbeSlot& slot);
