#pragma once
#include <cstdint>
#include <string>

#include "list/probe_batch.h"

/// The minimal walker's work done the way the list job is to do it: every
/// folder listed once and opened relative to its parent, the names known
/// first, then probed in batches spread over up to 256 folders by the probe
/// engine given, as it was started. Returns the number of files read.
int64_t Engine_Walk(ProbeEngine& engine, const std::string& root, const std::string& list_path);
