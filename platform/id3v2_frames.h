#pragma once
#include <cstdint>
#include <string>

#include <taglib/id3v2header.h>
#include <taglib/tbytevector.h>

// One frame of an ID3v2 tag as the tag library parses it, reduced to what a
// catalogue record takes of it.

/// The frames a record is read from; the first of each kind counts. Tags
/// before 2.4 keep the day and the time of the date apart, in frames the
/// library folds into the date once it has read the whole tag; the record
/// takes no more of the date than the year, which the fold leaves as it is.
/// A picture is only counted: its frame is never read.
enum FrameKind { TitleFrame, ArtistFrame, AlbumFrame, DateFrame, YearFrame, TrackFrame, GenreFrame,
                 CommentFrame, DescribedCommentFrame, AlbumArtistFrame, DiscFrame, ComposerFrame,
                 ReleaseDateFrame, OriginalDateFrame, PictureFrame, FrameKinds };

/// The kinds whose frames hold a text; a picture and no frame of a record
/// are not read.
constexpr bool Text_Kind(FrameKind kind) { return kind < PictureFrame; }

struct FrameYield {
  uint32_t Bytes;       ///< the frame's length with its header: where the next frame begins
  FrameKind Kind;       ///< FrameKinds for a frame no record reads
  std::u16string Text;  ///< the frame's text; for a genre, the genre's name
  bool Latin1 = false;  ///< the text is marked ISO-8859-1: each character is one of its bytes
};

/// Parses the frame at the start of rest, the tag's frame data from that
/// frame on, in the tag whose header is tag. False where the library stops
/// reading the tag: rest holds no frame it can make out. A text whose
/// encoding byte names no encoding (4 or more) is empty.
bool Parse_Frame(const TagLib::ByteVector& rest, const TagLib::ID3v2::Header& tag, FrameYield& frame);

/// The kind of record frame the frame whose header (6 bytes in 2.2, else 10)
/// is header may yield, as the library names it (2.2's "TT2" is a title,
/// 2.3's "TORY" an original date, 2.2's "PIC" a picture);
/// FrameKinds when none, and the frame need not be read. A comment is taken
/// for one with a description, which may only stand in for another.
FrameKind Kind_OfHeader(const uint8_t* header, int version);
