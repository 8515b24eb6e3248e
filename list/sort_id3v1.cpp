#include "list/sort_id3v1.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <vector>

#include "list/probe_tag.h"
#include "list/run_halves.h"
#include "list/text_cleaning.h"
#include "platform/code_page.h"
#include "platform/unicode_case.h"

namespace {

constexpr size_t NameKeyWidth = 256;
constexpr size_t FieldKeyWidth = 30;
/// Shorter lists sort faster than a thread starts.
constexpr size_t TwoThreadsFrom = 2048;

/// The keys of one half of a sort, stored end to end so a million of them
/// stay small.
struct SortKeys {
  uint32_t First = 0;            ///< the position of the half's first key
  std::u16string Text;           ///< every key of the half, unpadded, one after another
  std::vector<uint32_t> Starts;  ///< key First + k is Text[Starts[k], Starts[k + 1])
};

void Add_Key(SortKeys& keys, std::u16string_view source, size_t width) {
  const size_t first = source.find_first_not_of(u' ');
  if (first != source.npos) {
    const std::u16string_view trimmed = source.substr(first, source.find_last_not_of(u' ') - first + 1);
    Append_Lower(keys.Text, trimmed.substr(0, width));
  }
  keys.Starts.push_back(static_cast<uint32_t>(keys.Text.size()));
}

std::u16string_view Key(const SortKeys (&halves)[2], uint32_t k) {
  const SortKeys& keys = halves[k >= halves[1].First ? 1 : 0];
  const uint32_t i = k - keys.First;
  return std::u16string_view(keys.Text).substr(keys.Starts[i], keys.Starts[i + 1] - keys.Starts[i]);
}

/// a against b as keys padded with spaces to the same width (below zero when
/// a sorts first): a shorter key is compared by its filling spaces, so a
/// character below the space sorts first.
int Padded_Compare(std::u16string_view a, std::u16string_view b) {
  const size_t common = std::min(a.size(), b.size());
  const auto [at_a, at_b] = std::mismatch(a.begin(), a.begin() + static_cast<long>(common), b.begin());
  if (at_a != a.begin() + static_cast<long>(common)) return *at_a < *at_b ? -1 : 1;
  // The longer key's rest against the spaces that fill the shorter one.
  const int longer = a.size() > b.size() ? 1 : -1;
  for (const char16_t c : (a.size() > b.size() ? a : b).substr(common)) {
    if (c != u' ') return c > u' ' ? longer : -longer;
  }
  return 0;
}

/// The positions 0 to count - 1 in the order of their keys, equal keys in
/// their old order (told apart by their positions, so the sort needs no room
/// of its own and its result is the one order there is). source(k) is the
/// text key k is made of, room(k) the most units that key can take. When
/// source may be called from two threads at once, each half of the keys is
/// made on a core of its own, and so is each side of the sort.
template <typename KeySource, typename KeyRoom>
std::vector<uint32_t> Sorted_Order(size_t count, size_t width, bool empty_first, bool two_threads,
                                   KeySource source, KeyRoom room) {
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  SortKeys halves[2];
  const uint32_t ends[2] = {static_cast<uint32_t>(count / 2), static_cast<uint32_t>(count)};
  halves[1].First = ends[0];
  const auto make_half = [&](int h) {
    SortKeys& keys = halves[h];
    // Room for the longest keys at once: the text never moves to a larger
    // block while it grows, and what the keys leave unused is never touched.
    size_t units = 0;
    for (uint32_t k = keys.First; k < ends[h]; ++k) units += room(k);
    keys.Text.reserve(units);
    keys.Starts.reserve(ends[h] - keys.First + 1);
    keys.Starts.push_back(0);
    for (uint32_t k = keys.First; k < ends[h]; ++k) Add_Key(keys, source(k), width);
  };
  const auto less = [&](uint32_t a, uint32_t b) {
    const std::u16string_view ka = Key(halves, a), kb = Key(halves, b);
    if (empty_first && ka.empty() != kb.empty()) return ka.empty();
    const int compared = Padded_Compare(ka, kb);
    return compared != 0 ? compared < 0 : a < b;
  };
  if (!two_threads || count < TwoThreadsFrom) {
    make_half(0);
    make_half(1);
    std::sort(order.begin(), order.end(), less);
    return order;
  }
  Run_Halves(make_half);
  // The positions split around a middling one, each side sorted apart: the
  // order is total, so this gives the one sort's list, with nothing to merge.
  uint32_t samples[3] = {ends[0] / 2, ends[0], ends[0] + ends[0] / 2};
  std::sort(std::begin(samples), std::end(samples), less);
  const auto middle =
      std::partition(order.begin(), order.end(), [&](uint32_t k) { return less(k, samples[1]); });
  Run_Halves([&](int side) {
    if (side == 0) std::sort(order.begin(), middle, less);
    else std::sort(middle, order.end(), less);
  });
  return order;
}

/// Moves the element at order[p] to position p, following each cycle once.
template <typename List>
void Apply_Order(List& list, const std::vector<uint32_t>& order) {
  std::vector<bool> placed(order.size());
  for (uint32_t start = 0; start < order.size(); ++start) {
    if (placed[start] || order[start] == start) continue;
    auto held = std::move(list[start]);
    uint32_t p = start;
    while (order[p] != start) {
      list[p] = std::move(list[order[p]]);
      placed[p] = true;
      p = order[p];
    }
    list[p] = std::move(held);
    placed[p] = true;
  }
}

/// Sorts entries by the keys made of source(entry); two_threads says whether
/// source may run on two threads at once.
template <typename KeySource>
void Sort_Entries(TagStore& entries, size_t width, bool two_threads, KeySource source) {
  const size_t count = Tagged_Size(entries);
  if (count < 2) return;  // no or one tagged file: nothing to compare
  const std::vector<uint32_t> order = Sorted_Order(
      count, width, false, two_threads, [&](uint32_t k) { return source(Tagged_Entry(entries, k)); },
      [&](uint32_t) { return std::min(width, FileNameWidth); });
  // The keys are gone before the entries move.
  Apply_Order(entries.Places, order);
}

}  // namespace

void Sort_NameList(std::deque<std::u16string>& names) {
  // A name on this system may begin with a control character, whose key is
  // below the empty slot's spaces; the writers need the empty slot first, so
  // it is put there rather than among the names.
  Apply_Order(names, Sorted_Order(
                         names.size(), NameKeyWidth, true, true, [&](uint32_t k) { return std::u16string_view(names[k]); },
                         [&](uint32_t k) { return std::min(names[k].size(), NameKeyWidth); }));
}

void Sort_ByFileName(TagStore& entries) {
  Sort_Entries(entries, NameKeyWidth, true, [](const TagEntry& e) {
    return std::u16string(e.FileName.begin(), e.FileName.end());
  });
}

// A double-byte page decodes through a converter of its own, which only one
// thread at a time may use: its keys are made on one thread.

void Sort_ByTitle(TagStore& entries, const CodePage& page) {
  Sort_Entries(entries, FieldKeyWidth, CodePage_IsSingleByte(page),
               [&](const TagEntry& e) { return Field_Text(page, e.Image, Title); });
}

void Sort_ByArtist(TagStore& entries, const CodePage& page) {
  Sort_Entries(entries, FieldKeyWidth, CodePage_IsSingleByte(page),
               [&](const TagEntry& e) { return Field_Text(page, e.Image, Artist); });
}
