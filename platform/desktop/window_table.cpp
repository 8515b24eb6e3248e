/*
 * A fixed table of sixteen window records; Take_Slot and Slot_Of fill and find the slots, and a
 * record whose Id is 0 counts as free.
 */
#include "platform/desktop/window_table.h"

#include <array>

#include "platform/slot_table.h"

namespace {

constexpr int MaxWindows = 16;
std::array<WindowRecord, MaxWindows> Windows{};

// The platform's own procedure, last in every chain: nothing to do by default.
int32_t Default_Proc(int32_t, uint32_t, int32_t, int32_t) { return 0; }

}  // namespace

WindowRecord* New_Window() {
  WindowRecord* record = Take_Slot(Windows);
  // Every new chain ends at Default_Proc, so Set_Window_Proc never returns null for a live window.
  if (record) record->Proc = Default_Proc;
  return record;
}

WindowRecord* Find_Window(WindowId id) { return Slot_Of(Windows, id); }

void Forget_Window(WindowId id) {
  // An Id of 0 marks the slot free; the other fields keep their old values until it is taken
  // again.
  if (WindowRecord* record = Find_Window(id)) record->Id = 0;
}

int Window_Count() {
  int count = 0;
  // Counts only slots whose Id is not 0.
  for (const WindowRecord& record : Windows) count += record.Id != 0 ? 1 : 0;
  return count;
}
