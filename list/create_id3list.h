#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "list/settings.h"
#include "list/status_sink.h"

// One list job: the settings go in, the status lines and the unreadable
// entries come out through the sink, the result comes back. The job keeps
// nothing between runs and reaches for nothing but what it is handed.
//
// Threads: the caller's thread runs the job, shows its lines and handles
// window events while it waits. The job reads folders and probes files on a
// thread of its own and on the threads of its probe engine; those see the
// settings read-only and hold everything else they touch themselves.

/// How a run ended.
enum class JobOutcome {
  Listed,            ///< the list was written
  NothingToList,     ///< the MP3 folder held no "*.mp3" entry: no list was written
  FolderUnreadable,  ///< the MP3 folder could not be read: no list was written
  ListUnwritable,    ///< the list could not be written; the old one stays as it was
  ListIncomplete,    ///< a list written in place failed part way: the file holds its head
  Quit,              ///< the caller asked the job to stop: no list was written
};

/// What made a run fail.
struct JobFailure {
  std::string Path;    ///< the folder or file that failed; empty when nothing did
  std::string Reason;  ///< the system's words for what went wrong
};

struct JobResult {
  JobOutcome Outcome = JobOutcome::Listed;
  JobFailure Failure;       ///< for FolderUnreadable, ListUnwritable and ListIncomplete
  int32_t TaggedCount = 0;
  int32_t UntaggedCount = 0;
  int32_t Unreadable = 0;   ///< folders and files below the MP3 folder told of as unreadable
};

/// Runs one list job with settings: finds the MP3 files, files each as
/// tagged or untagged, sorts, writes the list file and reports every phase
/// through status. While it runs, setting quit (from the caller's thread,
/// say from a window event the job handles while it waits) makes it stop
/// probing and end at once, writing no list and showing nothing more;
/// probes already asked of the system are waited for.
JobResult Create_ID3List(const ListSettings& settings, const StatusSink& status, const std::atomic<bool>& quit);
