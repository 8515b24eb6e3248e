#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/code_page.h"

// One numbered probe of a batch: an entry of an open folder, and what probing
// it found. The probe back ends fill these; the list job reads them in order.

/// What probing one folder entry found.
enum class ProbeOutcome : uint8_t {
  Pending,     ///< not probed yet
  NotRegular,  ///< a folder, FIFO, socket, device or dangling link: never opened
  TooShort,    ///< a regular file of 127 bytes or less (never opened), or one cut short while read
  Tagged,      ///< Tail holds the file's last 128 bytes, which begin with "TAG"
  Untagged,    ///< Tail holds the file's last 128 bytes, which do not
  Failed,      ///< could not be measured, opened or read: Error says why
};

constexpr size_t ProbeTailSize = 128;

struct Id3v2FrameMemo;

/// Frees a memo of ID3v2 frames (platform/id3v2_frame_memo.h), which only a
/// hook that reads tags makes.
struct Id3v2FrameMemoFree {
  void operator()(Id3v2FrameMemo* memo) const;
};

/// What one thread of the probe engine holds for the probes it runs. Only
/// that thread touches it, so a hook may use it freely.
struct ProbeWorker {
  CodePage Page;  ///< this thread's own converter of the job's code page
  /// This thread's memo of the ID3v2 frames it parsed lately: made by the
  /// first hook that reads a tag, so a run that reads none makes none.
  std::unique_ptr<Id3v2FrameMemo, Id3v2FrameMemoFree> Id3v2Memo;
};

struct ProbeSlot {
  int Folder;            ///< descriptor of the open folder that holds the entry
  const char* Name;      ///< the entry's name in that folder, kept alive by the caller
  ProbeOutcome Outcome;  ///< set by the probe
  int Error;             ///< when Failed: the errno of the failed step
  uint8_t Tail[ProbeTailSize];  ///< when Tagged or Untagged: the file's last 128 bytes
  /// When set, called on the probe's thread in place of reading the tail,
  /// with the entry open as fd, a regular file of size bytes (128 or more),
  /// and that thread's worker: it sets Outcome itself, and keeps what else it
  /// reads in Context. It may read what Context points to and the worker,
  /// and write only into Context and the slot.
  void (*Opened)(ProbeSlot& slot, int fd, int64_t size, ProbeWorker& worker) = nullptr;
  /// Before Opened is called: the open file's modification time, in seconds
  /// since 1970, as the probe measured it.
  int64_t Modified = 0;
  void* Context = nullptr;
  /// The folder listed the entry as a regular file: it is opened first, with
  /// links refused, and measured on the open file, which saves looking its
  /// name up twice. Anything else is measured first and opened only when it
  /// is a regular file.
  bool ListedRegular = false;
};
