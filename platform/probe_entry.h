#pragma once
#include <sys/stat.h>

#include "platform/probe_slot.h"

// The probe of one folder entry, done with plain blocking calls, and the
// steps of it that every probe back end shares.

/// Probes slot.Name in slot.Folder: measures it (following links), opens
/// only a regular file of 128 bytes or more, without blocking, and reads its
/// last 128 bytes into slot.Tail, or hands the open file to slot.Opened.
/// Sets Outcome and Error.
void Probe_Entry(ProbeSlot& slot);

/// The outcome of a measured entry that is not worth opening, or Pending
/// when it is a regular file of 128 bytes or more.
ProbeOutcome Outcome_OfMode(mode_t mode, int64_t size);

/// After the measure failed with error: a dangling link is no file at all,
/// anything else is a failure. Looks at the entry itself, not at what it names.
void Measure_Failed(ProbeSlot& slot, int error);

/// Reads what is still missing of the tail from fd, given that got bytes of
/// it are already in slot.Tail, and files the slot as Tagged, Untagged,
/// Failed, or TooShort when the file has shrunk since it was measured.
void Finish_Tail(ProbeSlot& slot, int fd, int64_t size, size_t got);
