#include "list/sort_id3v1.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <vector>

#include "list/probe_tag.h"
#include "list/text_cleaning.h"
#include "platform/unicode_case.h"

namespace {

constexpr size_t NameKeyWidth = 256;
constexpr size_t FieldKeyWidth = 30;

/// The keys of one sort, stored end to end so a million of them stay small.
struct SortKeys {
  std::u16string Text;            ///< every key, unpadded, one after another
  std::vector<uint32_t> Starts;  ///< key k is Text[Starts[k], Starts[k + 1])
  size_t Width;                  ///< the fixed width keys are compared at
};

void Add_Key(SortKeys& keys, std::u16string_view source) {
  const size_t first = source.find_first_not_of(u' ');
  if (first != source.npos) {
    const std::u16string_view trimmed = source.substr(first, source.find_last_not_of(u' ') - first + 1);
    Append_Lower(keys.Text, trimmed.substr(0, keys.Width));
  }
  keys.Starts.push_back(static_cast<uint32_t>(keys.Text.size()));
}

std::u16string_view Key(const SortKeys& keys, uint32_t k) {
  return std::u16string_view(keys.Text).substr(keys.Starts[k], keys.Starts[k + 1] - keys.Starts[k]);
}

/// a against b as keys padded with spaces to the same width (below zero when
/// a sorts first): a shorter key is compared by its filling spaces, so a
/// character below the space sorts first.
int Padded_Compare(std::u16string_view a, std::u16string_view b) {
  const size_t length = std::max(a.size(), b.size());
  for (size_t i = 0; i < length; ++i) {
    const char16_t ca = i < a.size() ? a[i] : u' ';
    const char16_t cb = i < b.size() ? b[i] : u' ';
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

/// The positions 0 to count - 1 in key order, equal keys in their old order
/// (told apart by their positions, so the sort needs no room of its own).
std::vector<uint32_t> Sorted_Order(const SortKeys& keys, size_t count, bool empty_first) {
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const std::u16string_view ka = Key(keys, a), kb = Key(keys, b);
    if (empty_first && ka.empty() != kb.empty()) return ka.empty();
    const int compared = Padded_Compare(ka, kb);
    return compared != 0 ? compared < 0 : a < b;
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

template <typename KeySource>
void Sort_Entries(TagStore& entries, size_t width, KeySource source) {
  const size_t count = Tagged_Size(entries);
  if (count < 2) return;  // no or one tagged file: nothing to compare
  std::vector<uint32_t> order;
  {
    SortKeys keys{{}, {0}, width};
    // Room for the longest keys at once: the text never moves to a larger
    // block while it grows, and what the keys leave unused is never touched.
    keys.Text.reserve(count * std::min(width, FileNameWidth));
    keys.Starts.reserve(count + 1);
    for (size_t i = 0; i < count; ++i) Add_Key(keys, source(Tagged_Entry(entries, i)));
    order = Sorted_Order(keys, count, false);
  }  // the keys are gone before the entries move
  Apply_Order(entries.Places, order);
}

}  // namespace

void Sort_NameList(std::deque<std::u16string>& names) {
  // A name on this system may begin with a control character, whose key is
  // below the empty slot's spaces; the writers need the empty slot first, so
  // it is put there rather than among the names.
  SortKeys keys{{}, {0}, NameKeyWidth};
  size_t longest = 0;
  for (const std::u16string& name : names) longest += std::min(name.size(), NameKeyWidth);
  keys.Text.reserve(longest);
  keys.Starts.reserve(names.size() + 1);
  for (const std::u16string& name : names) Add_Key(keys, name);
  Apply_Order(names, Sorted_Order(keys, names.size(), true));
}

void Sort_ByFileName(TagStore& entries) {
  Sort_Entries(entries, NameKeyWidth, [](const TagEntry& e) {
    return std::u16string(e.FileName.begin(), e.FileName.end());
  });
}

void Sort_ByTitle(TagStore& entries) {
  Sort_Entries(entries, FieldKeyWidth, [](const TagEntry& e) { return Field_Text(e.Image, Title); });
}

void Sort_ByArtist(TagStore& entries) {
  Sort_Entries(entries, FieldKeyWidth, [](const TagEntry& e) { return Field_Text(e.Image, Artist); });
}
