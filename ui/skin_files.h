#pragma once
#include <string>

/// Where the skin pictures are read from: the program's built-in resources,
/// or a folder ending in "/" (tests put pictures of their own there).
extern std::string SkinFolder;

/// The path of one skin picture, e.g. Skin_Path("main.gif").
std::string Skin_Path(const char* file);
