#pragma once
#include <vector>

// An album as a folder of one language holds it: the benchmarks' and the
// tests' folders of tracks are made from these.

struct Album {
  int CodePage;  ///< the Windows page a tagger of the language writes
  const char* Artist;
  const char* Name;
  std::vector<const char*> Titles;  ///< eight tracks
};
