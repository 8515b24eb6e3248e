#include "platform/probe_entry.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/file_read.h"

namespace {

void Fail(ProbeSlot& slot, int error) {
  slot.Outcome = ProbeOutcome::Failed;
  slot.Error = error;
}

}  // namespace

ProbeOutcome Outcome_OfMode(mode_t mode, int64_t size) {
  if (!S_ISREG(mode)) return ProbeOutcome::NotRegular;
  if (size < static_cast<int64_t>(ProbeTailSize)) return ProbeOutcome::TooShort;
  return ProbeOutcome::Pending;
}

void Measure_Failed(ProbeSlot& slot, int error) {
  struct stat st;
  if (error == ENOENT && fstatat(slot.Folder, slot.Name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(st.st_mode)) {
    slot.Outcome = ProbeOutcome::NotRegular;
    return;
  }
  Fail(slot, error);
}

void Finish_Tail(ProbeSlot& slot, int fd, int64_t size, size_t got) {
  const int64_t start = size - static_cast<int64_t>(ProbeTailSize);
  const int64_t more = Read_FdBytes(fd, start + static_cast<int64_t>(got), slot.Tail + got, ProbeTailSize - got);
  if (more < 0) return Fail(slot, errno);
  // The file shrank since it was measured: it is now what a short file
  // always is, passed over.
  if (got + static_cast<size_t>(more) < ProbeTailSize) {
    slot.Outcome = ProbeOutcome::TooShort;
    return;
  }
  slot.Outcome = std::memcmp(slot.Tail, "TAG", 3) == 0 ? ProbeOutcome::Tagged : ProbeOutcome::Untagged;
}

namespace {

/// Reads the tail of the open regular file fd of size bytes, or hands it to
/// slot.Opened.
void Read_Opened(ProbeSlot& slot, int fd, int64_t size) {
  if (slot.Opened) slot.Opened(slot, fd, size);
  else Finish_Tail(slot, fd, size, 0);
}

/// The probe of an entry listed as a regular file: opened by its name once,
/// then measured on the open file. Refusing links and without blocking:
/// should the entry have been replaced since it was listed, a link is not
/// followed, and a FIFO or device is opened without waiting and closed
/// unread, as the measure-first probe does when the entry changes between
/// its measure and its open. False when it cannot be opened so: the
/// measure-first probe then tells why, or finds what the entry has become.
bool Probe_OpenedFirst(ProbeSlot& slot) {
  const int fd = openat(slot.Folder, slot.Name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  const bool measured = fstat(fd, &st) == 0;
  if (measured) {
    slot.Outcome = Outcome_OfMode(st.st_mode, st.st_size);
    if (slot.Outcome == ProbeOutcome::Pending) Read_Opened(slot, fd, st.st_size);
  }
  close(fd);
  return measured;
}

}  // namespace

void Probe_Entry(ProbeSlot& slot) {
  slot.Error = 0;
  if (slot.ListedRegular && Probe_OpenedFirst(slot)) return;
  struct stat st;
  if (fstatat(slot.Folder, slot.Name, &st, 0) != 0) return Measure_Failed(slot, errno);
  slot.Outcome = Outcome_OfMode(st.st_mode, st.st_size);
  if (slot.Outcome != ProbeOutcome::Pending) return;
  // Non-blocking: should the entry have become a FIFO since it was measured,
  // the open still returns at once and the read fails.
  const int fd = openat(slot.Folder, slot.Name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fail(slot, errno);
  Read_Opened(slot, fd, st.st_size);
  close(fd);
}
