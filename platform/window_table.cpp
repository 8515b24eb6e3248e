#include "platform/window_table.h"

#include <array>

namespace {

constexpr int MaxWindows = 16;
std::array<WindowRecord, MaxWindows> Windows{};  // slot id - 1; Id 0 marks a free slot

// The platform's own procedure, last in every chain: nothing to do by default.
int32_t Default_Proc(int32_t, uint32_t, int32_t, int32_t) { return 0; }

}  // namespace

WindowRecord* New_Window() {
  for (int slot = 0; slot < MaxWindows; ++slot) {
    WindowRecord& record = Windows[slot];
    if (record.Id != 0) continue;
    record = WindowRecord{};
    record.Id = static_cast<WindowId>(slot + 1);
    record.Proc = Default_Proc;
    return &record;
  }
  return nullptr;
}

WindowRecord* Find_Window(WindowId id) {
  if (id < 1 || id > MaxWindows || Windows[id - 1].Id != id) return nullptr;
  return &Windows[id - 1];
}

void Forget_Window(WindowId id) {
  if (WindowRecord* record = Find_Window(id)) record->Id = 0;
}

int Window_Count() {
  int count = 0;
  for (const WindowRecord& record : Windows) count += record.Id != 0 ? 1 : 0;
  return count;
}
