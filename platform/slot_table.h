#pragma once
// Windows and controls are kept in fixed tables of records and addressed by
// id: the id is the slot's number plus one, and a record whose Id is 0 marks
// a free slot.

#include <array>
#include <cstddef>

/// A free slot, cleared and given its id; null when the table is full.
template <typename Record, std::size_t N>
Record* Take_Slot(std::array<Record, N>& table) {
  for (std::size_t slot = 0; slot < N; ++slot) {
    if (table[slot].Id != 0) continue;
    table[slot] = Record{};
    table[slot].Id = static_cast<decltype(Record::Id)>(slot + 1);
    return &table[slot];
  }
  return nullptr;
}

/// The record of id; null when id names no record in use.
template <typename Record, std::size_t N>
Record* Slot_Of(std::array<Record, N>& table, int id) {
  if (id < 1 || id > static_cast<int>(N) || table[id - 1].Id != id) return nullptr;
  return &table[id - 1];
}
