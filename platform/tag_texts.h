#pragma once
#include <string>

// The texts of one file's tag, whichever kind of tag they came from: the
// record the ID3v2 reader and the ID3v1 reading hand to the list writers.

enum TagVersion { NoTag, TagV1, TagV1_1, TagV2_2, TagV2_3, TagV2_4 };

/// The name the catalogue gives each version, indexed by TagVersion.
inline constexpr const char* TagVersionNames[] = {"", "ID3v1", "ID3v1.1", "ID3v2.2", "ID3v2.3", "ID3v2.4"};

/// Whole texts, as the tag holds them: nothing cut, cleaned or trimmed.
struct TagTexts {
  std::u16string Title;
  std::u16string Artist;
  std::u16string Album;
  std::u16string Year;     ///< the year alone ("1997" of "1997-06-01")
  std::u16string Comment;
  std::u16string Track;    ///< the number alone ("3" of "3/12")
  std::u16string Genre;    ///< the genre's name, numbers resolved
  TagVersion Version;      ///< NoTag: every text empty
};
