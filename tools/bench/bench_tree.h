#pragma once
#include <cstdint>
#include <string>

/// Builds a reproducible tree of count small MP3 files under root: folders of
/// artists holding folders of albums, 77 files each, four in five tagged.
/// Returns the number of folders made.
int64_t Make_BenchTree(const std::string& root, int64_t count);

/// Puts count small MP3 files, four in five tagged, straight into folder.
void Make_BenchFolder(const std::string& folder, int64_t count);
