/*
 * Splits a batch into runs of consecutive slots that share a folder, then deals slots one by one
 * from those runs. Deal_Batch must come first; each Deal_Next must later be matched by one
 * Deal_Done on its run.
 */
#include "platform/folder_dealer.h"

void Deal_Batch(FolderDealer& dealer, const ProbeSlot* slots, size_t count, bool spread) {
  dealer.Runs.clear();
  dealer.Turn = 0;
  dealer.Spread = spread;
  for (uint32_t i = 0; i < count; ++i) {
    // Only neighbours are compared: folders A, A, B, A give three runs, [0,2), [2,3) and [3,4).
    if (i == 0 || slots[i].Folder != slots[i - 1].Folder) dealer.Runs.push_back({i, i, 0});
    ++dealer.Runs.back().End;
  }
}

bool Deal_Next(FolderDealer& dealer, uint32_t& slot, uint32_t& run) {
  const size_t runs = dealer.Runs.size();
  size_t best = runs;
  for (size_t k = 0; k < runs; ++k) {
    const size_t r = (dealer.Turn + k) % runs;
    const FolderDealer::Run& candidate = dealer.Runs[r];
    if (candidate.Next == candidate.End) continue;
    if (best == runs || candidate.InFlight < dealer.Runs[best].InFlight) best = r;
    // Example: InFlight {1, 0} with Turn 0 gives run 1. Without spreading, the first run with
    // slots left wins.
    if (candidate.InFlight == 0 || !dealer.Spread) break;  // none can have fewer, or none goes first
  }
  if (best == runs) return false;
  FolderDealer::Run& chosen = dealer.Runs[best];
  slot = chosen.Next++;
  ++chosen.InFlight;
  run = static_cast<uint32_t>(best);
  // Spreading moves the search past the run just dealt; in batch order it stays there until that
  // run runs dry.
  dealer.Turn = dealer.Spread ? best + 1 : best;
  return true;
}

void Deal_Done(FolderDealer& dealer, uint32_t run) { --dealer.Runs[run].InFlight; }
