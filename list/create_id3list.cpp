#include "list/create_id3list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "list/catalogue_csv.h"
#include "list/csv_list.h"
#include "list/off_interface.h"
#include "list/probe_batch.h"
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

/// How a run ends.
enum Outcome { Listed, NothingToList, FolderUnreadable, ListUnwritable, Quit };

/// A folder whose "*.mp3" names wait to be probed, or that could not be read.
struct PendingFolder {
  int Fd;            ///< held open until its names are probed; -1 when it could not be read
  int Error;         ///< when Fd is -1: why, told of in its place among the files
  std::string Path;  ///< ending in "/"
  bool Checked;      ///< whether a probe's ENOENT made the job look for the folder itself
  bool Gone;         ///< it was removed after it was listed
};

/// The names found but not probed yet, in the order found.
struct PendingProbes {
  std::vector<PendingFolder> Folders;
  std::vector<std::string> Names;   ///< the real names
  std::vector<uint32_t> FolderOf;   ///< for each name, its folder in Folders
  std::vector<bool> Regular;        ///< for each name, whether its folder listed a regular file
};

/// The walk holds names until so many folders or files are found: enough
/// for the engine to keep its depth in flight across folders, few enough to
/// stay small and to hold few descriptors. Probes go to the engine in
/// batches of BatchFiles.
constexpr size_t BatchFolders = 256;
constexpr size_t BatchFiles = 4096;

// Working data of one run.
PendingProbes Pending;
std::vector<ProbeSlot> Slots;  ///< one batch of probes
std::vector<OptionProbe> OptionProbes;  ///< beside each slot, when the options ask more of its file
size_t FoldersPassed = 0;  ///< the pending folders whose turn among the files has come
/// The path of the last folder told of as gone: the folders inside it go
/// unnamed with it. Empty: none.
std::string GonePath;
std::atomic<bool> Abandoned{false};
std::vector<std::string> FolderList;

constexpr int Pause = 1000;
constexpr size_t RowsPiece = 1 << 16;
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

/// The turn of every pending folder before `end` has come among the files:
/// one that could not be read is told of in its place, after the files of
/// the folders before it.
void Pass_Folders(size_t end) {
  for (; FoldersPassed < end; ++FoldersPassed) {
    const PendingFolder& folder = Pending.Folders[FoldersPassed];
    if (folder.Fd < 0) Tell_CannotRead(folder.Path, std::strerror(folder.Error));
  }
}

/// Whether a probe failed because its whole folder has gone since the walk
/// listed it. Such a folder is told of once, in place of its files, and a
/// folder inside it goes unnamed with it.
bool Folder_Gone(const ProbeSlot& slot, uint32_t f) {
  PendingFolder& folder = Pending.Folders[f];
  if (slot.Error != ENOENT) return false;
  if (!folder.Checked) {
    folder.Checked = true;
    struct stat st;
    folder.Gone = fstat(folder.Fd, &st) != 0 || st.st_nlink == 0;
    if (!folder.Gone) return false;
    const bool inside_told = !GonePath.empty() && folder.Path.compare(0, GonePath.size(), GonePath) == 0;
    if (!inside_told) {
      Tell_CannotRead(folder.Path, std::strerror(ENOENT));
      GonePath = folder.Path;
    }
  }
  return folder.Gone;
}

/// Closes the pending folders and forgets their names.
void Drop_Pending() {
  for (const PendingFolder& folder : Pending.Folders) {
    if (folder.Fd >= 0) close(folder.Fd);
  }
  Pending = PendingProbes{};
}

/// Probes the pending names, many at once, and files each in the order
/// found; those that cannot be read are told of, and the folders that could
/// not be read in their places. Closes the folders.
void Probe_Pending() {
  std::string reason;
  const bool options = Options_InForce();
  FoldersPassed = 0;
  for (size_t first = 0; first < Pending.Names.size() && !Abandoned; first += BatchFiles) {
    const size_t count = std::min(BatchFiles, Pending.Names.size() - first);
    Slots.resize(count);
    if (options) OptionProbes.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const size_t n = first + i;
      const PendingFolder& folder = Pending.Folders[Pending.FolderOf[n]];
      Slots[i] = {folder.Fd, Pending.Names[n].c_str(), ProbeOutcome::Pending, 0, {}};
      Slots[i].ListedRegular = Pending.Regular[n];
      if (!options) continue;
      OptionProbes[i] = {folder.Path, Collected_Name(Pending.Names[n]), {}, {}};
      Slots[i].Opened = Probe_WithOptions;
      Slots[i].Context = &OptionProbes[i];
    }
    Probe_Batch(Slots.data(), count);
    for (size_t i = 0; i < count; ++i) {
      const uint32_t f = Pending.FolderOf[first + i];
      Pass_Folders(f + 1);
      if (File_Probed(Slots[i], Collected_Name(Slots[i].Name), reason) || Folder_Gone(Slots[i], f)) continue;
      Tell_CannotRead(Pending.Folders[f].Path + Slots[i].Name, reason);
    }
  }
  if (!Abandoned) Pass_Folders(Pending.Folders.size());
  Drop_Pending();
}

/// Adds a folder's "*.mp3" entries to the pending probes, leaving out plain
/// folders; fd is the folder, held open (a descriptor of the batch's own)
/// until they are probed. A folder without such names needs nothing held.
/// False, errno set, when no descriptor is left.
bool Add_Pending(int fd, const std::string& path, std::vector<FindEntry>& entries) {
  const auto plain_folder = [](const FindEntry& e) { return e.Attributes == Attr_Directory; };
  if (std::all_of(entries.begin(), entries.end(), plain_folder)) return true;
  const int held = dup(fd);
  if (held < 0) return false;
  const uint32_t index = static_cast<uint32_t>(Pending.Folders.size());
  Pending.Folders.push_back({held, 0, path, false, false});
  for (FindEntry& entry : entries) {
    if (plain_folder(entry)) continue;
    Pending.Names.push_back(std::move(entry.Name));
    Pending.FolderOf.push_back(index);
    Pending.Regular.push_back(entry.Regular);
  }
  return true;
}

/// A folder the job cannot read, told of in its place among the files.
void Add_Unreadable(const std::string& path, int error) {
  Pending.Folders.push_back({-1, error, path, false, false});
}

bool Batch_Full() {
  return Pending.Folders.size() >= BatchFolders || Pending.Names.size() >= BatchFiles;
}

/// Takes each folder the walk lists: its "*.mp3" names wait for the probes,
/// which start on a batch as soon as it is full; false stops the walk once
/// the job is abandoned.
bool Take_Folder(size_t entry, int fd, int error, std::vector<FindEntry>& mp3s) {
  if (fd < 0 || !Add_Pending(fd, FolderList[entry], mp3s)) Add_Unreadable(FolderList[entry], fd < 0 ? error : errno);
  if (Batch_Full()) Probe_Pending();
  return !Abandoned;
}

void Sort_ForLayout() {
  switch (OutputFormat) {
    case 0: Sort_ByArtist(TagEntries); break;
    case 1: case 3: Sort_ByTitle(TagEntries); break;
    case 5: return;  // the catalogue keeps the probe order
    default: Sort_ByFileName(TagEntries); break;
  }
  Sort_NameList(UntaggedNames);
}

void Report_FileCounts(int y) {
  Report(Count_Text(TaggedCount) + u"files have ID3v1 TAG.", y);
  Report(Count_Text(UntaggedCount) + u"files have no ID3v1 TAG.", y + 15);
}

/// Runs work off the interface thread with the probe engine started there.
void Probe_OffInterface(const std::function<void()>& work) {
  Run_OffInterface([&] {
    std::string reason;
    Start_ProbeEngine(Probe_ModeFromEnvironment(), DefaultProbeDepth, reason);
    work();
    Stop_ProbeEngine();
  });
}

Outcome Subdirectory_Scan() {
  Report(u"Searching Subdirectories...", Line1);
  std::string reason;
  int32_t found = -1;
  // Each batch of names is probed as soon as the walk has filled it; the
  // last one waits for the folder count to be shown, as every probe did.
  Probe_OffInterface([&] { found = SubDir_Search(Mp3Folder, FolderList, reason, Take_Folder); });
  if (Abandoned) return Quit;
  Report(Count_Text(found) + u" directories were found.", Line2);
  if (found < 0) {
    LastFolderFailure = {Mp3Folder, reason};
    return FolderUnreadable;
  }
  Wait(Pause);
  Clear();
  Probe_OffInterface(Probe_Pending);
  if (Abandoned) return Quit;
  Report(Count_Text(TaggedCount + UntaggedCount) + u"files have MP3 extension.", Line1);
  Report_FileCounts(Line2);
  Report(u"Now sorting...", Line4);
  Sort_ForLayout();
  return Listed;
}

/// Searches the MP3 folder alone for "*.mp3" and makes the names found
/// pending. Returns how many entries the search returned, -1 (errno set)
/// when the folder cannot be listed.
int32_t Search_Mp3Folder() {
  FolderChain chain;
  std::vector<FindEntry> entries;
  const bool found = Chain_Start(chain, Mp3Folder) && Find_Files(Chain_Folder(chain), "*.mp3", entries) &&
                     Add_Pending(Chain_Folder(chain), Mp3Folder, entries);
  const int error = errno;
  Chain_Close(chain);
  errno = error;
  return found ? static_cast<int32_t>(entries.size()) : -1;
}

Outcome Single_Folder_Scan() {
  Report(u"Searching MP3 extension file.", Line1);
  // An empty setting names no folder (the system takes no empty path), so
  // it can never stand for the file-system root.
  int32_t returned = -1;
  int error = 0;
  Run_OffInterface([&] {
    returned = Search_Mp3Folder();
    error = errno;
  });
  if (returned < 0) {
    LastFolderFailure = {Mp3Folder, std::strerror(error)};
    return FolderUnreadable;
  }
  if (returned == 0) return NothingToList;
  Report(Count_Text(returned) + u"files have MP3 extension.", Line2);
  Probe_OffInterface(Probe_Pending);
  if (Abandoned) return Quit;
  Sort_NameList(UntaggedNames);  // tagged entries stay in search order
  Report_FileCounts(Line3);
  return Listed;
}

/// Opens the list where the settings send it.
bool Open_List(ListFile& file, const std::string& path, std::string& reason) {
  if (ListToStandardOutput == True) Open_ListStream(file, STDOUT_FILENO);
  else if (!Open_ListFile(file, path, reason)) return false;
  file.Utf8 = Utf8List == True;
  return true;
}

void Write_List(ListFile& file) {
  switch (OutputFormat) {
    case 4:
      Write_CsvList(file, TagEntries, TaggedCount, UntaggedNames, UntaggedCount, ExportOnlyFilename);
      break;
    case 5:
      Write_CatalogueHeader(file);
      // In pieces, so the rows are never held twice.
      for (size_t at = 0; at < CatalogueRows.size(); at += RowsPiece)
        Write_Bytes(file, std::string_view(CatalogueRows).substr(at, RowsPiece));
      break;
    default:
      Write_TextList(file, OutputFormat, TagEntries, TaggedCount, UntaggedNames, UntaggedCount,
                     ExportOnlyFilename);
  }
}

/// Writes the list file.
Outcome Output() {
  Wait(Pause);
  Clear();
  Report(u"Outputing ID3 List........", Line1);
  const std::string path = List_Path();
  ListFile file;
  std::string reason;
  if (Open_List(file, path, reason)) {
    Write_List(file);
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
  Drop_Pending();  // what a quit left unprobed
  Release_TagLists();
  std::vector<ProbeSlot>().swap(Slots);
  std::vector<OptionProbe>().swap(OptionProbes);
  std::vector<std::string>().swap(FolderList);
  if (outcome == Quit) {
    // The windows are gone, and the MP3 folder may be one that no longer answers.
    Busy = False;
    return;
  }
  Set_CurrentDir(Mp3Folder);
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

std::string List_Path() {
  if (ListToStandardOutput == True) return "standard output";
  if (OutputFormat == 5) return ListFolder + CatalogueFileName;
  return ListFolder + (OutputFormat == 4 ? "mp3.csv" : "mp3.txt");
}

void Quit_ListJob() { Abandoned = true; }

void Create_ID3List() {
  Busy = True;
  LastWriteFailure = {};
  LastFolderFailure = {};
  Clear();
  Create_TagLists();
  Abandoned = false;
  GonePath.clear();
  Outcome outcome = SearchSubdirectory == True ? Subdirectory_Scan() : Single_Folder_Scan();
  if (outcome == Listed) outcome = Output();
  Closing(outcome);
}
