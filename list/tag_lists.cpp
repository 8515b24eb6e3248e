#include "list/tag_lists.h"

#include "list/settings.h"

TagStore TagEntries;
int32_t TaggedCount = 0;
std::deque<std::u16string> UntaggedNames;
int32_t UntaggedCount = 0;
std::string CatalogueRows;

namespace {

bool KeepUntaggedNames = true;

}  // namespace

void Create_TagLists() {
  Reset_Tagged(TagEntries, OutputFormat != 0 && OutputFormat != 1 && OutputFormat != 3);
  UntaggedNames.assign(1, std::u16string());
  KeepUntaggedNames = ExportOnlyFilename == True;
  TaggedCount = 0;
  UntaggedCount = 0;
  CatalogueRows.clear();
}

void Release_TagLists() {
  Reset_Tagged(TagEntries, true);
  std::deque<std::u16string>().swap(UntaggedNames);
  std::string().swap(CatalogueRows);
}

void Add_Untagged(const std::u16string& name) {
  ++UntaggedCount;
  if (!KeepUntaggedNames) return;
  UntaggedNames.back() = name;
  UntaggedNames.emplace_back();
}
