#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The raw tag area of one file and the record of one tagged file.

/// The last 128 bytes of a file, laid out as an ID3v1 tag, and one byte more
/// (the position past the end of the file, which nothing reads).
using TagImage = std::array<uint8_t, 129>;

/// Where each field of a tag lies in a TagImage. Fields are raw bytes, not
/// terminated: what the text does not fill holds whatever the tag holds.
struct TagField {
  size_t Offset;
  size_t Width;
};
constexpr TagField Id{0, 3};
constexpr TagField Title{3, 30};
constexpr TagField Artist{33, 30};
constexpr TagField Album{63, 30};
constexpr TagField Year{93, 4};
constexpr TagField Comment{97, 30};
constexpr TagField Tail{127, 2};  ///< the genre byte and the byte past the end
static_assert(Tail.Offset + Tail.Width == std::tuple_size_v<TagImage>);

/// The byte past the end says how the text fields are encoded: zero (in the
/// code page) in every image read from a file; Utf8Fields in one made from an
/// ID3v2 tag for a UTF-8 list, which no code page need hold.
constexpr size_t FieldsEncodingOffset = 128;
constexpr uint8_t Utf8Fields = 1;

constexpr size_t FileNameWidth = 30;

/// One tagged file.
struct TagEntry {
  TagImage Image;                                ///< a copy of the file's tag area
  /// The bare name, space-padded or cut to 30 characters; a character outside
  /// the Basic Multilingual Plane is held as one "?".
  std::array<char16_t, FileNameWidth> FileName;
};
static_assert(sizeof(TagEntry) == 129 + 1 + 2 * FileNameWidth);
