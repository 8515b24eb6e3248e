#pragma once
#include <cstddef>
#include <functional>

// How many files the process may hold open, and what to do when there are
// none left. The list job sizes what it holds open to what is left, and
// treats a lack of descriptors as a wait, never as a file it cannot read.

/// Raises the process's soft limit on open descriptors toward its hard limit
/// (up to 65,536: a program that sizes tables by the limit stays small). Call
/// at start, before any thread exists. Never lowers it; a refusal changes
/// nothing.
void Raise_DescriptorLimit();

/// How many more descriptors the process may open now: its soft limit less
/// those open.
size_t Descriptors_Left();

/// Whether error says that the process or the system has no descriptor left.
bool Out_OfDescriptors(int error);

/// After a call failed with error, whether to try it again: error says that
/// no descriptor was left, and either release freed some (it returns false
/// when it held none) or, the tries so far being few, a short pause passed
/// in which another thread may have closed some. tries counts the pauses;
/// they add up to some seconds at most.
bool Await_Descriptor(int error, int& tries, const std::function<bool()>& release);
