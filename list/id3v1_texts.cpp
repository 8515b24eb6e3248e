/*
 * Reads the fields of a raw ID3v1 image into texts decoded in a code page. It tells ID3v1.1 by the
 * two comment bytes that mark a track.
 */
#include "list/id3v1_texts.h"

#include <string>

#include "list/probe_tag.h"
#include "platform/genre_names.h"

namespace {

constexpr size_t TrackMarkOffset = Comment.Offset + 28;  ///< zero in ID3v1.1
constexpr size_t TrackOffset = Comment.Offset + 29;
constexpr size_t GenreOffset = Tail.Offset;

// The digits are ASCII, so widening each char gives the same characters.
std::u16string Decimal(int n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

TagTexts Id3v1_Texts(const CodePage& page, const TagImage& image) {
  // Returned as it stands when the image has no "TAG" id.
  TagTexts tag{};
  if (!Has_TagId(image.data())) return tag;
  // A track of 0 reads as plain ID3v1. Example: comment bytes 28 and 29 of 0 and 7 give track "7"
  // and a 28-byte comment.
  const bool v1_1 = image[TrackMarkOffset] == 0 && image[TrackOffset] != 0;
  tag.Title = Field_Text(page, image, Title);
  tag.Artist = Field_Text(page, image, Artist);
  tag.Album = Field_Text(page, image, Album);
  tag.Year = Field_Text(page, image, Year);
  tag.Comment = Field_Text(page, image, v1_1 ? TagField{Comment.Offset, 28} : Comment);
  tag.Track = v1_1 ? Decimal(image[TrackOffset]) : u"";
  tag.Genre = Genre_Name(image[GenreOffset]);
  tag.Version = v1_1 ? TagV1_1 : TagV1;
  return tag;
}
