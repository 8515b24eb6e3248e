#include "list/create_id3list.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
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
#include "platform/folder_chain.h"
#include "platform/list_file.h"
#include "platform/utf8.h"

JobFailure LastWriteFailure;
JobFailure LastFolderFailure;
const char16_t* const WriteFailedLine = u"The list could not be written.";
const char16_t* const FolderFailedLine = u"The MP3 folder could not be read.";
const char16_t* const NoListLine = u"No list was written.";

namespace {

/// One name from a folder's "*.mp3" search.
struct FoundName {
  std::string Real;           ///< as the folder holds it: what the file is opened by
  std::u16string Collected;   ///< trimmed: what the list shows
};

/// How a run ends.
enum Outcome { Listed, NothingToList, FolderUnreadable, ListUnwritable };

// Working data of one run.
std::vector<FoundName> FoundNames;
std::vector<std::string> FolderList;
std::vector<FolderStep> FolderSteps;
FolderChain Opened;  ///< the folder being scanned and those above it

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

/// Collects the "*.mp3" names of the deepest folder of Opened into
/// FoundNames, leaving out plain folders, and makes that folder the current
/// one, in which the names are opened. Returns how many entries the search
/// returned, -1 (errno set) when the folder cannot be listed.
int32_t Collect_Mp3Names() {
  FoundNames.clear();
  std::vector<FindEntry> entries;
  const int folder = Chain_Folder(Opened);
  if (folder < 0 || fchdir(folder) != 0 || !Find_Files(folder, "*.mp3", entries)) return -1;
  for (FindEntry& entry : entries) {
    if (entry.Attributes == Attr_Directory) continue;
    FoundNames.push_back({std::move(entry.Name), {}});
    FoundNames.back().Collected = Collected_Name(FoundNames.back().Real);
  }
  return static_cast<int32_t>(entries.size());
}

/// Probes the found names of the current folder, whose path is folder. Each
/// is opened by its name relative to that folder: the system then looks up
/// one name, not the whole path, for every file.
void Probe_FoundNames(const std::string& folder) {
  std::string reason;
  for (const FoundName& name : FoundNames) {
    if (!Probe_Tag(name.Real, name.Collected, reason)) Tell_CannotRead(folder + name.Real, reason);
  }
}

/// Makes entry j of the folder list the deepest folder of Opened, entered by
/// its name from the folder above it. False when it cannot be entered (told
/// unless the walk told it already, or the folder above could not be entered).
bool Enter_Listed(size_t j) {
  const FolderStep& step = FolderSteps[j];
  if (step.Depth == 0) {
    if (Chain_Start(Opened, FolderList[j])) return true;
    Tell_CannotRead(FolderList[j], std::strerror(errno));
    return false;
  }
  while (Opened.Levels.size() > step.Depth) Chain_Leave(Opened);
  if (step.Unreadable || Opened.Levels.size() != step.Depth) return false;
  if (Chain_Enter(Opened, step.Name)) return true;
  Tell_CannotRead(FolderList[j], std::strerror(errno));
  return false;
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

Outcome Subdirectory_Scan() {
  Report(u"Searching Subdirectories...", Line1);
  std::string reason;
  const int32_t found = SubDir_Search(Mp3Folder, FolderList, FolderSteps, reason);
  Report(Count_Text(found) + u" directories were found.", Line2);
  if (found < 0) {
    LastFolderFailure = {Mp3Folder, reason};
    return FolderUnreadable;
  }
  Wait(Pause);
  Clear();
  for (int32_t j = 0; j <= found; ++j) {
    // A folder that cannot be entered contributes nothing: it must never be
    // mistaken for the one entered before it.
    if (!Enter_Listed(j)) continue;
    if (Collect_Mp3Names() < 0) {
      Tell_CannotRead(FolderList[j], std::strerror(errno));
      continue;
    }
    Probe_FoundNames(FolderList[j]);
  }
  Chain_Close(Opened);
  Report(Count_Text(TaggedCount + UntaggedCount) + u"files have MP3 extension.", Line1);
  Report_FileCounts(Line2);
  Report(u"Now sorting...", Line4);
  Sort_ForLayout();
  return Listed;
}

Outcome Single_Folder_Scan() {
  Report(u"Searching MP3 extension file.", Line1);
  // An empty setting names no folder (the system takes no empty path), so
  // it can never stand for the file-system root.
  const int32_t returned = Chain_Start(Opened, Mp3Folder) ? Collect_Mp3Names() : -1;
  if (returned < 0) {
    LastFolderFailure = {Mp3Folder, std::strerror(errno)};
    Chain_Close(Opened);
    return FolderUnreadable;
  }
  Chain_Close(Opened);
  if (returned == 0) return NothingToList;
  Report(Count_Text(returned) + u"files have MP3 extension.", Line2);
  Probe_FoundNames(Mp3Folder);
  Sort_NameList(UntaggedNames);  // tagged entries stay in search order
  Report_FileCounts(Line3);
  return Listed;
}

/// Writes the list file.
Outcome Output() {
  Wait(Pause);
  Clear();
  Report(u"Outputing ID3 List........", Line1);
  const std::string path = List_Path();
  ListFile file;
  std::string reason;
  if (Open_ListFile(file, path, reason)) {
    if (OutputFormat == 4)
      Write_CsvList(file, TagEntries, TaggedCount, UntaggedNames, UntaggedCount, ExportOnlyFilename);
    else
      Write_TextList(file, OutputFormat, TagEntries, TaggedCount, UntaggedNames, UntaggedCount,
                     ExportOnlyFilename);
    if (Close_ListFile(file, reason)) return Listed;
  }
  LastWriteFailure = {path, reason};
  return ListUnwritable;
}

const char16_t* Closing_Line(Outcome outcome) {
  switch (outcome) {
    case FolderUnreadable: return FolderFailedLine;
    case ListUnwritable: return WriteFailedLine;
    default: return u"Complete.";
  }
}

void Closing(Outcome outcome) {
  Set_CurrentDir(Mp3Folder);
  Release_TagLists();
  std::vector<FoundName>().swap(FoundNames);
  std::vector<std::string>().swap(FolderList);
  std::vector<FolderStep>().swap(FolderSteps);
  Wait(Pause);
  Report(Closing_Line(outcome), Line2);
  Wait(Pause);
  Clear();
  // The panel rests on this screen: a failed run must not end as a success.
  const bool failed = outcome == FolderUnreadable || outcome == ListUnwritable;
  Type(failed ? NoListLine : u"Created ID3List with Quaveron", Line1);
  Report(u"Thanx!!", ThanksLine);
  Busy = False;
}

}  // namespace

std::string List_Path() { return ListFolder + (OutputFormat == 4 ? "mp3.csv" : "mp3.txt"); }

void Create_ID3List() {
  Busy = True;
  LastWriteFailure = {};
  LastFolderFailure = {};
  Clear();
  Create_TagLists();
  FoundNames.clear();
  Outcome outcome = SearchSubdirectory == True ? Subdirectory_Scan() : Single_Folder_Scan();
  if (outcome == Listed) outcome = Output();
  Closing(outcome);
}
