#include "platform/folder_dealer.h"

void Deal_Batch(FolderDealer& dealer, const ProbeSlot* slots, size_t count) {
  dealer.Runs.clear();
  dealer.Turn = 0;
  for (uint32_t i = 0; i < count; ++i) {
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
    if (candidate.InFlight == 0) break;  // none can have fewer
  }
  if (best == runs) return false;
  FolderDealer::Run& chosen = dealer.Runs[best];
  slot = chosen.Next++;
  ++chosen.InFlight;
  run = static_cast<uint32_t>(best);
  dealer.Turn = best + 1;
  return true;
}

void Deal_Done(FolderDealer& dealer, uint32_t run) { --dealer.Runs[run].InFlight; }
