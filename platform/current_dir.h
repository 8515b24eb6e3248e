#pragma once
#include <string>

/// Makes path the process's current folder; false when it cannot.
bool Set_CurrentDir(const std::string& path);

/// The process's current folder as the system reports it (no trailing "/"
/// except for the root); empty, with errno set, when it cannot be read (it
/// has been removed, or lies outside the process's root). Never "/" then.
std::string Current_Dir();

/// The folder path ending in "/", as folder settings always do; an empty
/// path, which names no folder, stays empty.
std::string Ending_In_Slash(std::string path);
