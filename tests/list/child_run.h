#pragma once
// Work run in a child process, for what may hang, crash or take limits
// (memory, descriptors) that must not touch the test process.

#include <functional>
#include <string>

/// What a child that must end within seconds made of work: the text work
/// returned (empty: all was well), and how the child ended if not by
/// returning it.
std::string Child_Says(int seconds, const std::function<std::string()>& work);
