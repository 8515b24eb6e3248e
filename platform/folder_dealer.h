#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/probe_slot.h"

// Which slot of a batch a free probe takes next, so that the probes in
// flight spread over the batch's folders. A share may answer the requests
// that name the entries of one folder one at a time: probes queued in one
// folder then wait one behind the other while other folders stand idle. So
// the next slot comes from a folder with the fewest probes in flight, the
// folders taking turns among equals; a folder's own slots keep their order.
// On a local disk, which answers from memory, the slots go in batch order
// instead: one folder after another keeps the kernel's caches warm.
//
// Not safe for two threads at once: the pool deals under a lock of its own.

struct FolderDealer {
  /// The slots of one folder: they stand together in a batch.
  struct Run {
    uint32_t Next;      ///< its next slot not yet dealt
    uint32_t End;       ///< one past its last slot
    uint32_t InFlight;  ///< its slots dealt and not yet done
  };
  std::vector<Run> Runs;
  size_t Turn = 0;      ///< where the search for the next folder starts
  bool Spread = false;  ///< deal over the folders; false: in batch order
};

/// Makes dealer ready to deal slots[0] to slots[count - 1], spread over their
/// folders or in batch order.
void Deal_Batch(FolderDealer& dealer, const ProbeSlot* slots, size_t count, bool spread);

/// The next slot to probe and the run it belongs to; false when every slot
/// has been dealt.
bool Deal_Next(FolderDealer& dealer, uint32_t& slot, uint32_t& run);

/// A slot dealt from run is done.
void Deal_Done(FolderDealer& dealer, uint32_t run);
