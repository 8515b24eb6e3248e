#pragma once
#include <cstddef>

#include "platform/probe_slot.h"

// Whether probes go over a network: there every request waits a round trip,
// and many probes in flight hide the wait; on a local disk the requests are
// answered from memory and fewer threads do them faster.

/// Whether the open folder lies on a file system whose every request may be
/// a network round trip (a share, or a file system in user space).
bool Is_RemoteFolder(int folder);

/// Whether any slot's entry lies in such a folder. The slots of one folder
/// stand together, so each run of them costs one look.
bool Holds_RemoteFolder(const ProbeSlot* slots, size_t count);
