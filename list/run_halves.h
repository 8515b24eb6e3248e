#pragma once
#include <functional>

// Work split in two that runs on two cores: the machines this runs on have
// at least two, and the job's other threads are idle while it runs.

/// Runs half(1) on a thread of its own and half(0) on the calling thread, and
/// returns when both are done; both on the calling thread, one after the
/// other, when no thread can be started. Each half touches only what is its
/// own.
void Run_Halves(const std::function<void(int half)>& half);
