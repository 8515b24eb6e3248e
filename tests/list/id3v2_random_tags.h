#pragma once
// Random files that begin with an ID3v2 tag, for checking the reader against
// another reading of the same bytes: every version, tags and frames
// unsynchronised, extended headers, footers, padding, pictures, frames of
// size zero and frames cut short, sizes written plain, tags cut short.

#include <random>
#include <string>

/// One random file: an ID3v2 tag of version 2.2, 2.3 or 2.4, then a little
/// audio or nothing. The texts come from a small set, so that the same frame
/// bytes come back in other tags, other versions and other flags.
std::string Random_Id3v2File(std::mt19937& random);
