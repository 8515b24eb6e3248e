#pragma once
#include <cstdint>
#include <string>

// The texts of one file's tag, whichever kind of tag they came from: the
// record the ID3v2 reader and the ID3v1 reading hand to the list writers.

/// The kind of tag a record was read from: the ID3 versions, then the tags
/// of the other audio formats.
enum TagVersion {
  NoTag, TagV1, TagV1_1, TagV2_2, TagV2_3, TagV2_4,
  TagXiph,      ///< a Vorbis comment (FLAC, Ogg Vorbis, Opus, Speex)
  TagMp4,       ///< MP4 metadata atoms
  TagAsf,       ///< ASF attributes (WMA)
  TagApe,       ///< an APEv2 tag (APE, WavPack, Musepack)
  TagRiffInfo,  ///< a RIFF INFO chunk (WAV)
};

/// The name the catalogue gives each version, indexed by TagVersion.
inline constexpr const char* TagVersionNames[] = {"",     "ID3v1", "ID3v1.1", "ID3v2.2", "ID3v2.3", "ID3v2.4",
                                                  "Xiph", "MP4",   "ASF",     "APE",     "RIFF INFO"};

/// The texts of a TagTexts, one bit each, for TagTexts::EightBit.
enum TagTextBit : uint16_t {
  TitleBit = 1 << 0, ArtistBit = 1 << 1, AlbumBit = 1 << 2, YearBit = 1 << 3, CommentBit = 1 << 4,
  TrackBit = 1 << 5, GenreBit = 1 << 6, AlbumArtistBit = 1 << 7, DiscBit = 1 << 8, ComposerBit = 1 << 9,
};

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
  std::u16string AlbumArtist;
  std::u16string Disc;     ///< the number alone ("1" of "1/2")
  std::u16string Composer;
  bool Cover = false;      ///< the tag holds a picture (never decoded)
  /// The texts (TagTextBit) the tag held as eight-bit text, in a code page
  /// it does not name: from ID3v2 frames marked ISO-8859-1, each character
  /// one byte of the frame (below U+0100), which a tagger may have written
  /// in any code page. The list job marks a year it takes from the file's
  /// ID3v1 tag too.
  uint16_t EightBit = 0;
};
