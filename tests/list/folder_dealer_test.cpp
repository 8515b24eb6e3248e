#include "platform/folder_dealer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A batch whose slots lie in the folders given, one slot each.
std::vector<ProbeSlot> Batch_In(const std::vector<int>& folders) {
  std::vector<ProbeSlot> slots;
  for (int folder : folders) slots.push_back({folder, "x", ProbeOutcome::Pending, 0, {}});
  return slots;
}

TEST(FolderDealer, DealsFromTheFolderWithTheFewestProbesInFlight) {
  const struct {
    const char* What;
    std::vector<int> Folders;    ///< each slot's folder, in batch order
    std::vector<int> DoneAfter;  ///< after deal k, the slot dealt at position DoneAfter[k] is done; -1: none
    bool Spread;
    std::vector<uint32_t> Order;
  } cases[] = {
      {"an empty batch", {}, {}, true, {}},
      {"one folder keeps its order", {7, 7, 7}, {-1, -1, -1}, true, {0, 1, 2}},
      {"folders take turns", {1, 1, 1, 2, 3, 3}, {-1, -1, -1, -1, -1, -1}, true, {0, 3, 4, 1, 5, 2}},
      // Folder 5's first probe ends at once: 5 has none in flight while 4 has
      // one, so 5 goes again before 4's second slot.
      {"a folder whose probe ended goes first", {4, 4, 5, 5, 5}, {-1, 1, -1, -1, -1}, true, {0, 2, 3, 1, 4}},
      {"a local batch goes in its order", {1, 1, 1, 2, 3, 3}, {-1, 0, -1, -1, -1, -1}, false, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::vector<ProbeSlot> slots = Batch_In(c.Folders);
    FolderDealer dealer;
    Deal_Batch(dealer, slots.data(), slots.size(), c.Spread);
    std::vector<uint32_t> order, runs;
    uint32_t slot = 0, run = 0;
    while (Deal_Next(dealer, slot, run)) {
      order.push_back(slot);
      runs.push_back(run);
      const int done = c.DoneAfter.at(order.size() - 1);
      if (done >= 0) Deal_Done(dealer, runs.at(static_cast<size_t>(done)));
    }
    EXPECT_EQ(c.Order, order);
  }
}

}  // namespace
