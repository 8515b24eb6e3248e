#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The columns the full catalogue can hold, each by the key a user names it
// with and the header the catalogue gives it.

enum class CatalogueField : uint8_t {
  Folder, File, Title, Artist, Album, AlbumArtist, Year, Track, Disc, Genre, Composer, Comment,
  Duration, Bitrate, BitrateMode, SampleRate, Channels, Format, Size, Modified, Cover, Tag,
  CodePage,  ///< named alone: not among the fields `--fields all` takes
};

/// How a value is written where the format tells numbers from texts.
enum class FieldKind : uint8_t {
  Text,
  Number,     ///< always digits when known: duration, bit rate, size, ...
  MaybeNumber,  ///< a number when the tag's text is digits alone: year, track, disc
};

struct CatalogueFieldName {
  CatalogueField Field;
  const char* Key;     ///< as --fields names it
  const char* Header;  ///< the catalogue's header
  FieldKind Kind;
};

/// Every field, in the order of the enumeration.
extern const CatalogueFieldName CatalogueFieldNames[];
extern const size_t CatalogueFieldCount;

const CatalogueFieldName& Field_Name(CatalogueField field);

/// The catalogue's columns when none are asked for: folder, file, title,
/// artist, album, year, comment, track, genre and tag.
const std::vector<CatalogueField>& Default_CatalogueFields();

/// The fields `--fields all` takes, in the order of the enumeration: every
/// field up to the tag's version. The code page came later, and a catalogue
/// written with all keeps the columns it always had.
std::vector<CatalogueField> All_CatalogueFields();

/// The field key names; null when none is.
const CatalogueFieldName* Field_OfKey(std::string_view key);

/// Whether fields holds any of the sound's properties, which cost the file a
/// read of its audio headers.
bool Needs_Properties(const std::vector<CatalogueField>& fields);

/// Whether fields holds field.
bool Has_Field(const std::vector<CatalogueField>& fields, CatalogueField field);
