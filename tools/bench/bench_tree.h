#pragma once
#include <cstdint>
#include <string>

/// Builds a reproducible tree of count small MP3 files under root: folders of
/// artists holding folders of albums, 77 files each, four in five with an ID3v1
/// tag, two in five with an ID3v2.3 tag at their head.
/// Returns the number of folders made.
int64_t Make_BenchTree(const std::string& root, int64_t count);

/// Puts count small MP3 files, tagged as in the tree, straight into folder.
void Make_BenchFolder(const std::string& folder, int64_t count);
