#pragma once
#include <string>

/// Makes path the process's current folder; false when it cannot.
bool Set_CurrentDir(const std::string& path);

/// The process's current folder as the system reports it (no trailing "/"
/// except for the root); empty when it cannot be read.
std::string Current_Dir();

/// The folder path ending in "/", as folder settings always do; "/" for an
/// empty path.
std::string Ending_In_Slash(std::string path);
