#include "list/tag_lists.h"

std::deque<TagEntry> TagEntries;
int32_t TaggedCount = 0;
std::deque<std::u16string> UntaggedNames;
int32_t UntaggedCount = 0;
std::string CatalogueRows;

void Create_TagLists() {
  TagEntries.assign(1, TagEntry{});
  UntaggedNames.assign(1, std::u16string());
  TaggedCount = 0;
  UntaggedCount = 0;
  CatalogueRows.clear();
}

void Release_TagLists() {
  std::deque<TagEntry>().swap(TagEntries);
  std::deque<std::u16string>().swap(UntaggedNames);
  std::string().swap(CatalogueRows);
}
