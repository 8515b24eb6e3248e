#include "list/create_id3list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "list/catalogue_csv.h"
#include "list/catalogue_jsonl.h"
#include "list/csv_list.h"
#include "list/folder_code_page.h"
#include "list/folder_tree.h"
#include "list/off_interface.h"
#include "list/probe_batch.h"
#include "list/probe_tag.h"
#include "list/search_subdirectory.h"
#include "list/sort_id3v1.h"
#include "list/tag_lists.h"
#include "list/text_cleaning.h"
#include "list/text_list.h"
#include "platform/audio_file.h"
#include "platform/current_dir.h"
#include "platform/descriptor_limit.h"
#include "platform/file_search.h"
#include "platform/folder_chain.h"
#include "platform/list_file.h"
#include "platform/probe_step.h"
#include "platform/utf8.h"

namespace {

/// A folder whose "*.mp3" names wait to be probed, or that could not be read.
struct PendingFolder {
  int Fd;            ///< held open until its names are probed; -1 when it could not be read
  int Error;         ///< when Fd is -1: why, told of in its place among the files
  uint32_t Entry;    ///< its entry in the folder tree
  /// Its whole path, ending in "/", while the options in force ask for it;
  /// else empty, and made only to name it.
  std::string Path;
  bool Checked;      ///< whether a probe's ENOENT made the job look for the folder itself
  bool Gone;         ///< it was removed after it was listed
  /// With CodePagePerFolder: the page its eight-bit texts are read in, told
  /// by the first batch that holds such texts of its files; 0 until then
  /// (its files' texts so far were ASCII, and read in the settings' page).
  int Page;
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
/// batches of BatchFiles. Fewer folders where the descriptors left are few.
constexpr size_t BatchFolders = 256;
constexpr size_t BatchFiles = 4096;
/// Descriptors left to the rest of the process while a job runs: the list
/// file, the ring, converters, and what other threads open meanwhile.
constexpr size_t SpareDescriptors = 16;

/// Everything one run works with. The walk and the probes fill it on the
/// job's reading thread while the caller's thread waits; the caller's thread
/// reads it again only once they are done.
struct ListJob {
  const ListSettings& Settings;
  const StatusSink& Status;
  const std::atomic<bool>& Quit;
  CodePage Page;  ///< the settings' code page, for the thread running the job
  CodePageCache FolderPages;  ///< with CodePagePerFolder: the pages folders are read in
  FolderTexts Texts;          ///< with CodePagePerFolder: the texts a folder's page is told by
  TagLists Lists;
  PendingProbes Pending;
  std::vector<ProbeSlot> Slots;           ///< one batch of probes
  std::vector<OptionProbe> OptionProbes;  ///< beside each slot, when the options ask more of its file
  size_t FoldersPassed = 0;  ///< the pending folders whose turn among the files has come
  /// The entry of the last folder told of as gone: the folders inside it go
  /// unnamed with it. SIZE_MAX: none.
  size_t GoneEntry = SIZE_MAX;
  FolderTree Folders;
  /// What the job holds open, sized to the descriptors left when it starts:
  /// the folders a batch may hold and the probes in flight.
  size_t HeldFolders = BatchFolders;
  int ProbeDepth = DefaultProbeDepth;
  ProbeEngine Engine;
  JobResult Result;
};

void Show(const ListJob& job, StatusLine line, int32_t count = 0) {
  const bool all_audio = job.Settings.AllAudio == True;
  if (job.Status.Show) job.Status.Show(Line_ForOptions(line, all_audio, Reads_Id3v2(job.Settings)), count);
}

/// The names the job lists: "*.mp3", and the other audio formats' where asked.
std::string Listed_Pattern(const ListSettings& settings) {
  return settings.AllAudio == True ? std::string("*.mp3;") + AudioFilePattern : "*.mp3";
}

void Tell_CannotRead(ListJob& job, const std::string& path, const std::string& reason) {
  ++job.Result.Unreadable;
  if (job.Status.Cannot_Read) job.Status.Cannot_Read(path, reason);
}

/// The name as collected from a search: the search's name field always ends
/// in a NUL, so Cut_AtNull trims it; a name never holds a NUL of its own, so
/// the trim is all there is to do.
std::u16string Collected_Name(const std::string& real) {
  return Trim_Spaces(Utf8_Decode(real));
}

std::string Path_Of(const ListJob& job, const PendingFolder& folder) {
  return folder.Path.empty() ? Folder_Path(job.Folders, folder.Entry) : folder.Path;
}

/// Shares the descriptors left among what the job holds open: the walk's
/// chain and a spare first, then a third of the rest for the probes in
/// flight (no more than the settings ask), the others for the folders of a
/// batch. Each gets at least one: beyond that, a lack of descriptors is
/// waited out.
void Share_Descriptors(ListJob& job) {
  const size_t kept = Chain_Descriptors() + SpareDescriptors;
  const size_t left = Descriptors_Left();
  const size_t room = left > kept + 2 ? left - kept : 2;
  const size_t wanted = static_cast<size_t>(std::max(1, job.Settings.ProbeDepth));
  job.ProbeDepth = static_cast<int>(std::clamp<size_t>(room / 3, 1, wanted));
  job.HeldFolders = std::clamp<size_t>(room - static_cast<size_t>(job.ProbeDepth), 1, BatchFolders);
}

/// The turn of every pending folder before `end` has come among the files:
/// one that could not be read is told of in its place, after the files of
/// the folders before it.
void Pass_Folders(ListJob& job, size_t end) {
  for (; job.FoldersPassed < end; ++job.FoldersPassed) {
    const PendingFolder& folder = job.Pending.Folders[job.FoldersPassed];
    if (folder.Fd < 0) Tell_CannotRead(job, Path_Of(job, folder), std::strerror(folder.Error));
  }
}

/// Whether a probe failed because its whole folder has gone since the walk
/// listed it. Such a folder is told of once, in place of its files, and a
/// folder inside it goes unnamed with it.
bool Folder_Gone(ListJob& job, const ProbeSlot& slot, uint32_t f) {
  PendingFolder& folder = job.Pending.Folders[f];
  if (slot.Error != ENOENT) return false;
  if (!folder.Checked) {
    folder.Checked = true;
    struct stat st;
    folder.Gone = fstat(folder.Fd, &st) != 0 || st.st_nlink == 0;
    if (!folder.Gone) return false;
    const bool inside_told = job.GoneEntry != SIZE_MAX && Folder_Within(job.Folders, folder.Entry, job.GoneEntry);
    if (!inside_told) {
      Tell_CannotRead(job, Path_Of(job, folder), std::strerror(ENOENT));
      job.GoneEntry = folder.Entry;
    }
  }
  return folder.Gone;
}

/// Closes the pending folders and forgets their names.
void Drop_Pending(ListJob& job) {
  for (const PendingFolder& folder : job.Pending.Folders) {
    if (folder.Fd >= 0) close(folder.Fd);
  }
  job.Pending = PendingProbes{};
}

/// Fills the slots of one batch: the pending names from first on.
void Fill_Slots(ListJob& job, size_t first, size_t count) {
  const bool options = Options_InForce(job.Settings);
  job.Slots.resize(count);
  if (options) job.OptionProbes.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t n = first + i;
    const PendingFolder& folder = job.Pending.Folders[job.Pending.FolderOf[n]];
    ProbeSlot& slot = job.Slots[i];
    slot = {folder.Fd, job.Pending.Names[n].c_str(), ProbeOutcome::Pending, 0, {}};
    slot.ListedRegular = job.Pending.Regular[n];
    if (!options) continue;
    job.OptionProbes[i] = {&job.Settings, folder.Path, Collected_Name(job.Pending.Names[n]), {}, {}};
    slot.Opened = Probe_WithOptions;
    slot.Context = &job.OptionProbes[i];
  }
}

bool Lacked_Descriptor(const ProbeSlot& slot) {
  return slot.Outcome == ProbeOutcome::Failed && Out_OfDescriptors(slot.Error);
}

/// Probes once more, one after another, the slots of a batch that found no
/// descriptor left: the batch's own are closed by now. A slot waits for one
/// a few seconds at most.
void Probe_LackingDescriptors(ListJob& job, size_t count) {
  for (size_t i = 0; i < count && !job.Quit; ++i) {
    ProbeSlot& slot = job.Slots[i];
    for (int tries = 0; Lacked_Descriptor(slot);) {
      Probe_Entry(slot, job.Engine.Worker);
      if (!Lacked_Descriptor(slot) || job.Quit || !Await_Descriptor(slot.Error, tries, nullptr)) break;
    }
  }
}

/// With CodePagePerFolder: tells the page of each folder of the batch
/// filled from first that has none yet, by the texts its files hold.
void Tell_FolderPages(ListJob& job, size_t first, size_t count) {
  for (size_t i = 0, end; i < count; i = end) {
    const uint32_t f = job.Pending.FolderOf[first + i];
    for (end = i + 1; end < count && job.Pending.FolderOf[first + end] == f;) ++end;
    PendingFolder& folder = job.Pending.Folders[f];
    if (folder.Page == 0) folder.Page = Folder_CodePage(&job.Slots[i], end - i, job.Settings.CodePage, job.Texts);
  }
}

/// With CodePagePerFolder, the page the files of folder f are read in, and
/// the yield of slot i settled in it; else null.
const CodePage* Folder_Page(ListJob& job, uint32_t f, size_t i) {
  if (job.Settings.CodePagePerFolder != True) return nullptr;
  const int cp = job.Pending.Folders[f].Page;
  const CodePage& page = cp == 0 ? job.Page : Cached_CodePage(job.FolderPages, cp, job.Page);
  if (job.Slots[i].Context) Settle_Yield(job.Settings, page, job.OptionProbes[i].Yield);
  return &page;
}

/// Probes the pending names, many at once, and files each in the order
/// found; those that cannot be read are told of, and the folders that could
/// not be read in their places. Closes the folders.
void Probe_Pending(ListJob& job) {
  std::string reason;
  job.FoldersPassed = 0;
  const PendingProbes& pending = job.Pending;
  for (size_t first = 0; first < pending.Names.size() && !job.Quit; first += BatchFiles) {
    const size_t count = std::min(BatchFiles, pending.Names.size() - first);
    Fill_Slots(job, first, count);
    Probe_Batch(job.Engine, job.Slots.data(), count);
    Probe_LackingDescriptors(job, count);
    if (job.Settings.CodePagePerFolder == True) Tell_FolderPages(job, first, count);
    for (size_t i = 0; i < count; ++i) {
      const ProbeSlot& slot = job.Slots[i];
      const uint32_t f = pending.FolderOf[first + i];
      Pass_Folders(job, f + 1);
      const CodePage* page = Folder_Page(job, f, i);
      if (File_Probed(job.Lists, slot, Collected_Name(slot.Name), reason, page) || Folder_Gone(job, slot, f)) continue;
      Tell_CannotRead(job, Path_Of(job, pending.Folders[f]) + slot.Name, reason);
    }
  }
  if (!job.Quit) Pass_Folders(job, pending.Folders.size());
  Drop_Pending(job);
}

/// Probes what is pending, which closes its folders; false when none was
/// held open.
bool Release_Pending(ListJob& job) {
  const auto held = [](const PendingFolder& folder) { return folder.Fd >= 0; };
  if (std::none_of(job.Pending.Folders.begin(), job.Pending.Folders.end(), held)) return false;
  Probe_Pending(job);
  return true;
}

/// Adds the "*.mp3" entries of the folder at entry of the tree to the
/// pending probes, leaving out plain folders; fd is the folder, held open (a
/// descriptor of the batch's own) until they are probed. A folder without
/// such names needs nothing held. Where no descriptor is left, the pending
/// names are probed first, which frees theirs. False, errno set, when none
/// comes.
bool Add_Pending(ListJob& job, int fd, size_t entry, std::vector<FindEntry>& entries) {
  const auto plain_folder = [](const FindEntry& e) { return e.Attributes == Attr_Directory; };
  if (std::all_of(entries.begin(), entries.end(), plain_folder)) return true;
  int held;
  for (int tries = 0; (held = dup(fd)) < 0;) {
    const int error = errno;
    if (!Await_Descriptor(error, tries, [&] { return Release_Pending(job); })) {
      errno = error;
      return false;
    }
  }
  PendingProbes& pending = job.Pending;
  const uint32_t index = static_cast<uint32_t>(pending.Folders.size());
  // The path goes into what the options yield (the catalogue's folder column).
  std::string path = Options_InForce(job.Settings) ? Folder_Path(job.Folders, entry) : std::string();
  pending.Folders.push_back({held, 0, static_cast<uint32_t>(entry), std::move(path), false, false, 0});
  for (FindEntry& entry : entries) {
    if (plain_folder(entry)) continue;
    pending.Names.push_back(std::move(entry.Name));
    pending.FolderOf.push_back(index);
    pending.Regular.push_back(entry.Regular);
  }
  return true;
}

bool Batch_Full(const ListJob& job) {
  return job.Pending.Folders.size() >= job.HeldFolders || job.Pending.Names.size() >= BatchFiles;
}

/// Takes each folder the walk lists: its "*.mp3" names wait for the probes,
/// which start on a batch as soon as it is full; false stops the walk once
/// the job is quit. A folder the job cannot read is told of in its place
/// among the files.
bool Take_Folder(ListJob& job, size_t entry, int fd, int error, std::vector<FindEntry>& mp3s) {
  if (fd < 0 || !Add_Pending(job, fd, entry, mp3s))
    job.Pending.Folders.push_back({-1, fd < 0 ? error : errno, static_cast<uint32_t>(entry), {}, false, false, 0});
  if (Batch_Full(job)) Probe_Pending(job);
  return !job.Quit;
}

void Sort_ForLayout(ListJob& job) {
  TagLists& lists = job.Lists;
  switch (job.Settings.OutputFormat) {
    case 0: Sort_ByArtist(lists.TagEntries, job.Page); break;
    case 1: case 3: Sort_ByTitle(lists.TagEntries, job.Page); break;
    case 5: return;  // the catalogue keeps the probe order
    default: Sort_ByFileName(lists.TagEntries); break;
  }
  Sort_NameList(lists.UntaggedNames);
}

void Show_FileCounts(const ListJob& job) {
  Show(job, StatusLine::TaggedFiles, job.Lists.TaggedCount);
  Show(job, StatusLine::UntaggedFiles, job.Lists.UntaggedCount);
}

void Off_Interface(const ListJob& job, const std::function<void()>& work) {
  Run_OffInterface(work, job.Status.Process_Events, job.Status.Waiting_OnReads);
}

/// Runs work off the caller's thread with the probe engine started there.
void Probe_OffInterface(ListJob& job, const std::function<void()>& work) {
  Off_Interface(job, [&] {
    std::string reason;
    Start_ProbeEngine(job.Engine, job.Settings.Probe, job.ProbeDepth, job.Page, reason);
    work();
    Stop_ProbeEngine(job.Engine);
  });
}

JobOutcome Subdirectory_Scan(ListJob& job) {
  Show(job, StatusLine::SearchingSubdirectories);
  std::string reason;
  int32_t found = -1;
  const FolderTaker take = [&](size_t entry, int fd, int error, std::vector<FindEntry>& mp3s) {
    return Take_Folder(job, entry, fd, error, mp3s);
  };
  const DescriptorRelease release = [&] { return Release_Pending(job); };
  // Each batch of names is probed as soon as the walk has filled it; the
  // last one waits for the folder count to be shown, as every probe did.
  const std::string pattern = Listed_Pattern(job.Settings);
  Probe_OffInterface(job, [&] {
    found = SubDir_Search(job.Settings.Mp3Folder, job.Folders, reason, take, release, pattern);
  });
  if (job.Quit) return JobOutcome::Quit;
  Show(job, StatusLine::DirectoriesFound, found);
  if (found < 0) {
    job.Result.Failure = {job.Settings.Mp3Folder, reason};
    return JobOutcome::FolderUnreadable;
  }
  Probe_OffInterface(job, [&] { Probe_Pending(job); });
  if (job.Quit) return JobOutcome::Quit;
  Show(job, StatusLine::Mp3FilesProbed, job.Lists.TaggedCount + job.Lists.UntaggedCount);
  Show_FileCounts(job);
  Show(job, StatusLine::Sorting);
  Sort_ForLayout(job);
  return JobOutcome::Listed;
}

/// Searches the MP3 folder alone for "*.mp3" and makes the names found
/// pending, waiting a moment where no descriptor is left. Returns how many entries the search returned, -1 (errno set)
/// when the folder cannot be listed.
int32_t Search_Mp3Folder(ListJob& job) {
  FolderChain chain;
  std::vector<FindEntry> entries;
  const std::string& folder = job.Settings.Mp3Folder;
  const std::string pattern = Listed_Pattern(job.Settings);
  job.Folders.assign(1, {0, folder});
  bool listed;
  for (int tries = 0; !(listed = Chain_Start(chain, folder) && Find_Files(Chain_Folder(chain), pattern, entries));) {
    const int error = errno;
    if (!Await_Descriptor(error, tries, nullptr)) {
      errno = error;
      break;
    }
  }
  const bool found = listed && Add_Pending(job, Chain_Folder(chain), 0, entries);
  const int error = errno;
  Chain_Close(chain);
  errno = error;
  return found ? static_cast<int32_t>(entries.size()) : -1;
}

JobOutcome Single_Folder_Scan(ListJob& job) {
  Show(job, StatusLine::SearchingMp3Files);
  // An empty setting names no folder (the system takes no empty path), so
  // it can never stand for the file-system root.
  int32_t returned = -1;
  int error = 0;
  Off_Interface(job, [&] {
    returned = Search_Mp3Folder(job);
    error = errno;
  });
  if (returned < 0) {
    job.Result.Failure = {job.Settings.Mp3Folder, std::strerror(error)};
    return JobOutcome::FolderUnreadable;
  }
  if (returned == 0) return JobOutcome::NothingToList;
  Show(job, StatusLine::Mp3EntriesFound, returned);
  Probe_OffInterface(job, [&] { Probe_Pending(job); });
  if (job.Quit) return JobOutcome::Quit;
  Sort_NameList(job.Lists.UntaggedNames);  // tagged entries stay in search order
  Show_FileCounts(job);
  return JobOutcome::Listed;
}

/// Opens the list where the settings send it.
bool Open_List(const ListJob& job, ListFile& file, const std::string& path, std::string& reason) {
  if (job.Settings.ListToStandardOutput == True) Open_ListStream(file, STDOUT_FILENO);
  else if (!Open_ListFile(file, path, reason)) return false;
  file.Utf8 = job.Settings.Utf8List == True;
  file.Page = &job.Page;
  return true;
}

void Write_List(const ListJob& job, ListFile& file) {
  const TagLists& lists = job.Lists;
  const ListSettings& settings = job.Settings;
  switch (settings.OutputFormat) {
    case 4:
      Write_CsvList(file, job.Page, lists.TagEntries, lists.TaggedCount, lists.UntaggedNames,
                    lists.UntaggedCount, settings.ExportOnlyFilename);
      break;
    case 5:
      if (settings.Catalogue == CatalogueFormat::JsonLines)
        Write_CatalogueJsonl(file, Catalogue_Columns(settings), lists.CatalogueRows);
      else Write_CatalogueCsv(file, Catalogue_Columns(settings), lists.CatalogueRows,
                              settings.SpreadsheetCatalogue == True);
      break;
    default:
      Write_TextList(file, job.Page, settings.OutputFormat, lists.TagEntries, lists.TaggedCount,
                     lists.UntaggedNames, lists.UntaggedCount, settings.ExportOnlyFilename);
  }
}

/// Writes the list file.
JobOutcome Output(ListJob& job) {
  Show(job, StatusLine::Outputting);
  const std::string path = List_Path(job.Settings);
  ListFile file;
  std::string reason;
  if (Open_List(job, file, path, reason)) {
    Write_List(job, file);
    if (Close_ListFile(file, reason)) return JobOutcome::Listed;
  }
  job.Result.Failure = {path, reason};
  return file.Damaged ? JobOutcome::ListIncomplete : JobOutcome::ListUnwritable;
}

void Closing(ListJob& job, JobOutcome outcome) {
  job.Result.Outcome = outcome;
  job.Result.TaggedCount = job.Lists.TaggedCount;
  job.Result.UntaggedCount = job.Lists.UntaggedCount;
  Drop_Pending(job);  // what a quit left unprobed
  job.Lists = TagLists{};
  std::vector<ProbeSlot>().swap(job.Slots);
  std::vector<OptionProbe>().swap(job.OptionProbes);
  FolderTree().swap(job.Folders);
  // After a quit the windows are gone, and the MP3 folder may be one that no
  // longer answers.
  if (outcome == JobOutcome::Quit) return;
  Set_CurrentDir(job.Settings.Mp3Folder);
  switch (outcome) {
    case JobOutcome::FolderUnreadable: Show(job, StatusLine::FolderFailed); break;
    case JobOutcome::ListUnwritable: case JobOutcome::ListIncomplete: Show(job, StatusLine::WriteFailed); break;
    default: Show(job, StatusLine::Complete);
  }
  // The panel rests on this screen: a failed run must not end as a success.
  switch (outcome) {
    case JobOutcome::FolderUnreadable: case JobOutcome::ListUnwritable: Show(job, StatusLine::NoList); break;
    case JobOutcome::ListIncomplete: Show(job, StatusLine::ListIncomplete); break;
    default: Show(job, StatusLine::Created);
  }
  Show(job, StatusLine::Thanks);
}

/// The settings the job runs with: those asked for, but a list of many code
/// pages can only be written in UTF-8.
ListSettings Job_Settings(const ListSettings& settings) {
  ListSettings own = settings;
  if (own.CodePagePerFolder == True) own.Utf8List = True;
  return own;
}

}  // namespace

JobResult Create_ID3List(const ListSettings& asked, const StatusSink& status, const std::atomic<bool>& quit) {
  const ListSettings settings = Job_Settings(asked);
  ListJob job{settings, status, quit, {}, {}, {}, {}, {}, {}, {}, 0, SIZE_MAX, {}, BatchFolders, DefaultProbeDepth,
              {}, {}};
  if (!Open_CodePage(settings.CodePage, job.Page)) Open_CodePage(1252, job.Page);
  Share_Descriptors(job);
  Create_TagLists(job.Lists, settings);
  JobOutcome outcome = settings.SearchSubdirectory == True ? Subdirectory_Scan(job) : Single_Folder_Scan(job);
  if (outcome == JobOutcome::Listed) outcome = Output(job);
  Closing(job, outcome);
  return job.Result;
}
