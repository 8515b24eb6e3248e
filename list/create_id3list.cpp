#include "list/create_id3list.h"

#include <string>
#include <vector>

#include "list/csv_list.h"
#include "list/probe_tag.h"
#include "list/search_subdirectory.h"
#include "list/settings.h"
#include "list/sort_id3v1.h"
#include "list/status_sink.h"
#include "list/tag_lists.h"
#include "list/text_cleaning.h"
#include "list/text_list.h"
#include "platform/current_dir.h"
#include "platform/file_search.h"
#include "platform/list_file.h"
#include "platform/utf8.h"

ListWriteFailure LastWriteFailure;
const char16_t* const WriteFailedLine = u"The list could not be written.";

namespace {

/// One name from a folder's "*.mp3" search.
struct FoundName {
  std::string Real;           ///< as the folder holds it: what the file is opened by
  std::u16string Collected;   ///< trimmed: what the list shows
};

// Working data of one run.
std::vector<FoundName> FoundNames;
std::vector<std::string> FolderList;

constexpr int Pause = 1000;
constexpr int LineX = 5;
constexpr int Line1 = 8, Line2 = 23, Line3 = 38, Line4 = 53, ThanksLine = 30;

void Clear() {
  if (Status.Clear_Text) Status.Clear_Text();
}

void Wait(int ms) {
  if (Status.Wait_Ms) Status.Wait_Ms(ms);
}

void Type(const std::u16string& text, int y) {
  if (Status.Type_Text) Status.Type_Text(text, LineX, y);
}

/// Types a line, then asks for the sound cue.
void Report(const std::u16string& text, int y) {
  Type(text, y);
  if (Status.Cue) Status.Cue();
}

/// A count as it leads a status line: a space before a number of zero or
/// more, the minus sign before a negative one.
std::u16string Count_Text(int32_t n) {
  const std::string digits = std::to_string(n);
  const std::u16string text(digits.begin(), digits.end());
  return n >= 0 ? u" " + text : text;
}

/// The name as collected from a search: the search's name field always ends
/// in a NUL, so Cut_AtNull trims it; a name never holds a NUL of its own, so
/// the trim is all there is to do.
std::u16string Collected_Name(const std::string& real) {
  return Trim_Spaces(Utf8_Decode(real));
}

/// Collects the "*.mp3" names of folder into FoundNames, leaving out plain
/// folders; returns how many entries the search returned, -1 when it failed.
int32_t Collect_Mp3Names(const std::string& folder) {
  FoundNames.clear();
  std::vector<FindEntry> entries;
  if (!Find_Files(folder, "*.mp3", entries)) return -1;
  for (FindEntry& entry : entries) {
    if (entry.Attributes == Attr_Directory) continue;
    FoundNames.push_back({std::move(entry.Name), {}});
    FoundNames.back().Collected = Collected_Name(FoundNames.back().Real);
  }
  return static_cast<int32_t>(entries.size());
}

/// Probes the found names of the current folder. Each is opened by its name
/// relative to that folder: the system then looks up one name, not the whole
/// path, for every file.
void Probe_FoundNames() {
  for (const FoundName& name : FoundNames) Probe_Tag(name.Real, name.Collected);
}

void Sort_ForLayout() {
  switch (OutputFormat) {
    case 0: Sort_ByArtist(TagEntries); break;
    case 1: case 3: Sort_ByTitle(TagEntries); break;
    default: Sort_ByFileName(TagEntries); break;
  }
  Sort_NameList(UntaggedNames);
}

void Report_FileCounts(int y) {
  Report(Count_Text(TaggedCount) + u"files have ID3v1 TAG.", y);
  Report(Count_Text(UntaggedCount) + u"files have no ID3v1 TAG.", y + 15);
}

void Subdirectory_Scan() {
  Report(u"Searching Subdirectories...", Line1);
  const int32_t found = SubDir_Search(Mp3Folder, FolderList);
  Report(Count_Text(found) + u" directories were found.", Line2);
  Wait(Pause);
  Clear();
  for (int32_t j = 0; j <= found; ++j) {
    // A folder that cannot be entered contributes nothing: it must never be
    // mistaken for the one entered before it.
    if (!Set_CurrentDir(FolderList[j])) continue;
    if (Collect_Mp3Names(FolderList[j]) < 0) continue;
    Probe_FoundNames();
  }
  Report(Count_Text(TaggedCount + UntaggedCount) + u"files have MP3 extension.", Line1);
  Report_FileCounts(Line2);
  Report(u"Now sorting...", Line4);
  Sort_ForLayout();
}

/// False when the folder has nothing matching "*.mp3": then no list is written.
bool Single_Folder_Scan() {
  Report(u"Searching MP3 extension file.", Line1);
  if (!Set_CurrentDir(Mp3Folder)) return false;
  const int32_t returned = Collect_Mp3Names(Mp3Folder);
  if (returned < 0) return false;
  Report(Count_Text(returned) + u"files have MP3 extension.", Line2);
  Probe_FoundNames();
  Sort_NameList(UntaggedNames);  // tagged entries stay in search order
  Report_FileCounts(Line3);
  return true;
}

/// Writes the list file; false when it could not be written.
bool Output() {
  Wait(Pause);
  Clear();
  Report(u"Outputing ID3 List........", Line1);
  const std::string path = ListFolder + (OutputFormat == 4 ? "mp3.csv" : "mp3.txt");
  ListFile file;
  if (Open_ListFile(file, path)) {
    if (OutputFormat == 4)
      Write_CsvList(file, TagEntries, TaggedCount, UntaggedNames, UntaggedCount, ExportOnlyFilename);
    else
      Write_TextList(file, OutputFormat, TagEntries, TaggedCount, UntaggedNames, UntaggedCount,
                     ExportOnlyFilename);
  }
  std::string reason;
  if (Close_ListFile(file, reason)) return true;
  LastWriteFailure = {path, reason};
  return false;
}

void Closing(bool written) {
  Set_CurrentDir(Mp3Folder);
  Release_TagLists();
  std::vector<FoundName>().swap(FoundNames);
  std::vector<std::string>().swap(FolderList);
  Wait(Pause);
  Report(written ? u"Complete." : WriteFailedLine, Line2);
  Wait(Pause);
  Clear();
  // The panel rests on this screen: a failed run must not end as a success.
  Type(written ? u"Created ID3List with Quaveron" : WriteFailedLine, Line1);
  Report(u"Thanx!!", ThanksLine);
  Busy = False;
}

}  // namespace

void Create_ID3List() {
  Busy = True;
  LastWriteFailure = {};
  Clear();
  Create_TagLists();
  FoundNames.clear();
  bool written = true;
  if (SearchSubdirectory == True) {
    Subdirectory_Scan();
    written = Output();
  } else if (Single_Folder_Scan()) {
    written = Output();
  }
  Closing(written);
}
