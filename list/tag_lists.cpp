/*
 * Prepares a run's lists from its settings and counts untagged files, keeping their names only
 * where settings ask.
 */
#include "list/tag_lists.h"

void Create_TagLists(TagLists& lists, const ListSettings& settings) {
  const int16_t layout = settings.OutputFormat;
  // Layouts 0, 1 and 3 keep no file names.
  Reset_Tagged(lists.TagEntries, layout != 0 && layout != 1 && layout != 3, settings.Utf8List == True);
  lists.UntaggedNames.assign(1, std::u16string());
  lists.KeepUntaggedNames = settings.ExportOnlyFilename == True;
  lists.TaggedCount = 0;
  lists.UntaggedCount = 0;
  lists.CatalogueRows = CatalogueRecords{};
  lists.KeepTagged = layout != 5;
}

void Add_Untagged(TagLists& lists, const std::u16string& name) {
  ++lists.UntaggedCount;
  if (!lists.KeepUntaggedNames) return;
  // Fills the trailing empty slot, then adds one, so exactly one empty slot stays last.
  lists.UntaggedNames.back() = name;
  lists.UntaggedNames.emplace_back();
}
