#include "list/sort_id3v1.h"

#include <gtest/gtest.h>

#include <random>

#include "list/probe_tag.h"
#include "list/text_cleaning.h"
#include "platform/code_page.h"
#include "platform/unicode_case.h"
#include "tests/list/fixtures.h"

namespace {

using namespace std::string_literals;

TagEntry Entry(const std::string& title, const std::string& artist, const std::u16string& name) {
  TagEntry entry{};
  const std::string tag = "TAG" + title + artist;
  std::copy(tag.begin(), tag.end(), entry.Image.begin());
  std::fill(entry.FileName.begin(), entry.FileName.end(), u' ');
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 30), entry.FileName.begin());
  return entry;
}

/// Entries with the titles given (artist and name made from the position) and the empty slot.
std::deque<TagEntry> Entries_Titled(const std::vector<std::string>& titles) {
  std::deque<TagEntry> entries;
  for (size_t i = 0; i < titles.size(); ++i) {
    entries.push_back(Entry(titles[i], Zero_Filled("", 30), u"n" + std::u16string(1, u'a' + i)));
  }
  entries.push_back(TagEntry{});
  return entries;
}

/// Sorts entries but the empty last slot as the job does: held in a store.
void Sort_Stored(void (*sort)(TagStore&), std::deque<TagEntry>& entries) {
  TagStore store;
  for (size_t i = 0; i + 1 < entries.size(); ++i) Add_Tagged(store, entries[i]);
  sort(store);
  for (size_t i = 0; i < Tagged_Size(store); ++i) entries[i] = Tagged_Entry(store, i);
}

std::vector<std::string> Names_Of(const std::deque<TagEntry>& entries) {
  std::vector<std::string> names;
  for (const TagEntry& e : entries) names.push_back(U8(Cut_AtNull(std::u16string(e.FileName.begin(), e.FileName.end()) + u'\0')));
  return names;
}

/// A sort's key of text: trimmed, lower-cased, cut or padded to width.
std::u16string Padded_Key(const std::u16string& text, size_t width) {
  std::u16string key = Lower_Text(Trim_Spaces(text)).substr(0, width);
  key.resize(width, u' ');
  return key;
}

/// The page the tags of these tests are read in: 1252, as an unopened page reads.
const CodePage Latin;

void By_Title(TagStore& entries) { Sort_ByTitle(entries, Latin); }
void By_Artist(TagStore& entries) { Sort_ByArtist(entries, Latin); }

/// A sort of the tagged entries, the width of its keys and their text.
struct EntrySort {
  void (*Sort)(TagStore&);
  size_t Width;
  std::u16string (*Key)(const TagEntry&);
};
const EntrySort EntrySorts[] = {
    {By_Title, 30, [](const TagEntry& e) { return Field_Text(Latin, e.Image, Title); }},
    {By_Artist, 30, [](const TagEntry& e) { return Field_Text(Latin, e.Image, Artist); }},
    {Sort_ByFileName, 256, [](const TagEntry& e) { return std::u16string(e.FileName.begin(), e.FileName.end()); }},
};

// The order an exchange sort over the space-padded keys gives, pass after pass.
template <typename List, typename KeyOf>
void Exchange_Sort(List& list, int last, size_t width, KeyOf key_of) {
  std::vector<std::u16string> keys;
  for (int p = 0; p < static_cast<int>(list.size()); ++p) keys.push_back(Padded_Key(key_of(list[p]), width));
  for (int k = 0; k <= last - 1; ++k) {
    for (int j = 0; j <= last - 1 - k; ++j) {
      if (keys[j] > keys[j + 1]) {
        std::swap(keys[j], keys[j + 1]);
        std::swap(list[j], list[j + 1]);
      }
    }
  }
}

TEST(SortByTitle, KeysAreTrimmedLowerCasedAndPaddedWithSpaces) {
  const struct {
    const char* What;
    std::vector<std::string> Titles;  // each 30 bytes
    std::vector<std::string> Order;   // file names after the sort, empty slot last
  } cases[] = {
      {"case is ignored, equal keys keep their order",
       {Zero_Filled("beta", 30), Zero_Filled("ALPHA", 30), Zero_Filled("Alpha", 30)},
       {"nb", "nc", "na", ""}},
      {"zero bytes sort before the filling spaces",
       {"Song" + std::string(26, ' '), Zero_Filled("Song", 30), Zero_Filled("Song2", 30)},
       {"nb", "na", "nc", ""}},
      {"an all-zero field is the smallest key",
       {Zero_Filled("a", 30), Zero_Filled("", 30)},
       {"nb", "na", ""}},
      {"a prefix sorts first when the next character is above the space",
       {"abc!" + std::string(26, ' '), "abc" + std::string(27, ' ')},
       {"nb", "na", ""}},
      {"leading spaces are stripped",
       {"   b" + std::string(26, ' '), "a" + std::string(29, ' ')},
       {"nb", "na", ""}},
      {"digits, capitals, underscore, small letters, then above U+007F",
       {Zero_Filled("\xE9", 30), Zero_Filled("_", 30), Zero_Filled("b", 30), Zero_Filled("9", 30)},
       {"nd", "nb", "nc", "na", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    std::deque<TagEntry> entries = Entries_Titled(c.Titles);
    Sort_Stored(By_Title, entries);
    EXPECT_EQ(c.Order, Names_Of(entries));
  }
}

TEST(SortEntries, LeavesTheEmptySlotLastAndShortListsAlone) {
  for (auto sort : {By_Title, By_Artist, Sort_ByFileName}) {
    std::deque<TagEntry> none{TagEntry{}};
    Sort_Stored(sort, none);
    EXPECT_EQ(1u, none.size());
    std::deque<TagEntry> one = Entries_Titled({Zero_Filled("z", 30)});
    Sort_Stored(sort, one);
    EXPECT_EQ((std::vector<std::string>{"na", ""}), Names_Of(one));
  }
}

TEST(SortByFileName, ComparesOnlyThe30CharactersOfFileName) {
  std::deque<TagEntry> entries;
  const std::u16string common = u"abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
  entries.push_back(Entry("", "", common + u"z.mp3"));
  entries.push_back(Entry("", "", u"B.mp3"));
  entries.push_back(Entry("", "", common + u"a.mp3"));
  entries.push_back(TagEntry{});
  entries[0].Image[3] = 'X';  // tells the two long names apart after the sort
  Sort_Stored(Sort_ByFileName, entries);
  EXPECT_EQ('X', entries[0].Image[3]);  // equal keys: the first stays first
  EXPECT_EQ(u'B', entries[2].FileName[0]);
}

TEST(SortNameList, TheEmptySlotEndsFirst) {
  const struct {
    std::vector<std::u16string> Names;  // the last is the empty slot
    std::vector<std::u16string> Sorted;
  } cases[] = {
      {{u""}, {u""}},
      {{u"only.mp3", u""}, {u"", u"only.mp3"}},
      {{u"b.mp3", u"A.mp3", u"a.mp3", u""}, {u"", u"A.mp3", u"a.mp3", u"b.mp3"}},
      // A name may begin with a control character on this system; its key is
      // below the empty slot's spaces, yet the empty slot must come first.
      {{u"\nnew.mp3", u"\x01one.mp3", u"a.mp3", u""}, {u"", u"\x01one.mp3", u"\nnew.mp3", u"a.mp3"}},
  };
  for (const auto& c : cases) {
    std::deque<std::u16string> names(c.Names.begin(), c.Names.end());
    Sort_NameList(names);
    EXPECT_EQ(c.Sorted, std::vector<std::u16string>(names.begin(), names.end()));
  }
}

TEST(Sorts, GiveTheOrderOfTheExchangeSortOnRandomLists) {
  std::mt19937 random(20261213);
  const std::string alphabet = std::string("aAbB _Z1\xE9\xC9", 10) + '\0';
  const std::u16string name_alphabet = u"aAbB _Z1\u00E9\u00C9.";
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  auto field = [&] {
    std::string text;
    for (size_t n = pick(6); n > 0; --n) text += alphabet[pick(alphabet.size())];
    return text + std::string(30 - text.size(), pick(2) ? ' ' : '\0');
  };
  auto name = [&] {
    std::u16string text(1, u'a' + pick(3));  // names never start with a space
    for (size_t n = pick(34); n > 0; --n) text += name_alphabet[pick(name_alphabet.size())];
    return text;
  };

  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    const size_t count = pick(40);
    std::deque<TagEntry> entries;
    for (size_t i = 0; i < count; ++i) {
      entries.push_back(Entry(field(), field(), name()));
      entries.back().Image[126] = static_cast<uint8_t>(i);  // identity, outside the keys
    }
    entries.push_back(TagEntry{});
    const int last = static_cast<int>(count) - 1;

    for (const EntrySort& s : EntrySorts) {
      std::deque<TagEntry> fast = entries, slow = entries;
      Sort_Stored(s.Sort, fast);
      Exchange_Sort(slow, last, s.Width, s.Key);
      for (size_t i = 0; i <= count; ++i) ASSERT_EQ(slow[i].Image, fast[i].Image) << "position " << i;
    }

    std::deque<std::u16string> names;
    for (size_t i = 0; i < count; ++i) names.push_back(name());
    names.push_back(u"");
    std::deque<std::u16string> fast = names, slow = names;
    Sort_NameList(fast);
    Exchange_Sort(slow, static_cast<int>(count), 256, [](const std::u16string& s) { return s; });
    ASSERT_EQ(slow, fast);
  }
}

TEST(Sorts, LongListsSortedOnTwoCoresKeepTheStableOrderOfTheirKeys) {
  // Long enough to be sorted in two halves on two threads, then merged; few
  // distinct keys, so most compare equal and must keep their order.
  constexpr size_t Count = 5000;
  auto key_text = [](size_t i) { return "k" + std::to_string(i * 7919 % 97); };
  std::deque<TagEntry> entries;
  std::deque<std::u16string> names{u""};
  for (size_t i = 0; i < Count; ++i) {
    const std::string text = key_text(i);
    entries.push_back(Entry(Zero_Filled(text, 30), Zero_Filled(text, 30), std::u16string(text.begin(), text.end())));
    entries.back().Image[126] = static_cast<uint8_t>(i);
    entries.back().Image[125] = static_cast<uint8_t>(i >> 8);
    // Trailing spaces are no part of a key: the names tell equal keys apart.
    names.push_back(std::u16string(text.begin(), text.end()) + std::u16string(i % 5, u' '));
  }
  entries.push_back(TagEntry{});
  // The oracle: a stable sort by the padded keys.
  auto stable = [](auto list, size_t count, size_t width, auto key_of) {
    std::vector<std::pair<std::u16string, size_t>> keyed;
    for (size_t i = 0; i < count; ++i) keyed.emplace_back(Padded_Key(key_of(list[i]), width), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto sorted = list;
    for (size_t p = 0; p < count; ++p) sorted[p] = list[keyed[p].second];
    return sorted;
  };
  for (const EntrySort& s : EntrySorts) {
    std::deque<TagEntry> fast = entries;
    Sort_Stored(s.Sort, fast);
    const std::deque<TagEntry> slow = stable(entries, Count, s.Width, s.Key);
    for (size_t i = 0; i < Count; ++i) ASSERT_EQ(slow[i].Image, fast[i].Image) << "position " << i;
  }
  std::deque<std::u16string> fast = names;
  Sort_NameList(fast);
  // The empty slot first, then the names in the stable order of their keys.
  std::deque<std::u16string> slow(names.begin() + 1, names.end());
  slow = stable(slow, Count, 256, [](const std::u16string& s) { return s; });
  slow.push_front(u"");
  EXPECT_EQ(slow, fast);
}

}  // namespace
