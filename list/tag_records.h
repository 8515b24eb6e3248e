#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <type_traits>

// The raw tag area of one file and the record of one tagged file.
//
// A UTF-8 list shows 30 terminal cells of each text, which may take up to 120
// bytes, four times an ID3v1 field. An image made from an ID3v2 tag for such a
// list keeps its title, artist, album and comment in rooms of that size past
// the ID3v1 area rather than in its fields, and says so in the byte past the
// end. Every other image is the 129 bytes it always was, and begin() to end()
// span only those: the rooms cost no memory where it counts, since the list
// keeps no image but the trimmed record its store makes of it (tag_store.h).

/// The last 128 bytes of a file, laid out as an ID3v1 tag, and one byte more
/// (the position past the end of the file, which nothing reads).
using TagBytes = std::array<uint8_t, 129>;

/// The cells of a text column in a UTF-8 list, and the most bytes of UTF-8
/// they may take (four a character, each taking one cell).
constexpr size_t FieldCells = 30;
constexpr size_t Utf8FieldBytes = 4 * FieldCells;

/// A file's tag as the list files it: its TagBytes and, in a UTF-8 image, the
/// rooms of its texts (all zero in any other).
struct TagImage : TagBytes {
  std::array<uint8_t, 4 * Utf8FieldBytes> Utf8Rooms;
};

/// Where each field of a tag lies in a TagImage. Fields are raw bytes, not
/// terminated: what the text does not fill holds whatever the tag holds.
struct TagField {
  size_t Offset;
  size_t Width;
};
constexpr TagField Id{0, 3};

/// Whether the bytes (an image or a file's tail) begin with the ID3v1
/// identifier "TAG".
inline bool Has_TagId(const uint8_t* bytes) { return bytes[0] == 'T' && bytes[1] == 'A' && bytes[2] == 'G'; }
constexpr TagField Title{3, 30};
constexpr TagField Artist{33, 30};
constexpr TagField Album{63, 30};
constexpr TagField Year{93, 4};
constexpr TagField Comment{97, 30};
constexpr TagField Tail{127, 2};  ///< the genre byte and the byte past the end
static_assert(Tail.Offset + Tail.Width == std::tuple_size_v<TagBytes>);

/// The byte past the end says how the text fields are encoded: zero (in the
/// code page) in every image read from a file; Utf8Fields in one made from an
/// ID3v2 tag for a UTF-8 list, which no code page need hold.
constexpr size_t FieldsEncodingOffset = 128;
constexpr uint8_t Utf8Fields = 1;

/// The bytes field takes in image: its place in the ID3v1 area, or, for the
/// title, artist, album and comment of a UTF-8 image, its room of
/// Utf8FieldBytes (a field that starts where one of these does, whatever its
/// width, is that text).
template <typename Image>
auto Field_Bytes(Image& image, TagField field) {
  using Byte = std::conditional_t<std::is_const_v<Image>, const uint8_t, uint8_t>;
  if (image[FieldsEncodingOffset] == Utf8Fields) {
    const size_t texts[] = {Title.Offset, Artist.Offset, Album.Offset, Comment.Offset};
    for (size_t k = 0; k < std::size(texts); ++k) {
      if (field.Offset == texts[k]) return std::span<Byte>(image.Utf8Rooms.data() + k * Utf8FieldBytes, Utf8FieldBytes);
    }
  }
  return std::span<Byte>(image.data() + field.Offset, field.Width);
}

constexpr size_t FileNameWidth = 30;

/// One tagged file.
struct TagEntry {
  TagImage Image;  ///< a copy of the file's tag area, or what its ID3v2 tag makes of one
  /// The bare name, space-padded or cut to 30 UTF-16 units. In a list in a
  /// code page a character outside the Basic Multilingual Plane is held as
  /// one "?", as every code page writes it; in a UTF-8 list it is its pair,
  /// and the cut never splits one.
  std::array<char16_t, FileNameWidth> FileName;
};
