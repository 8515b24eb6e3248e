/*
 * Keeps one table that gives each CatalogueField its key, header and kind. Field_Name reads the
 * table by the enumeration's value, while Field_OfKey searches it by key. The remaining helpers
 * build the default and "all" column lists and test whether a list holds a field.
 */
#include "list/catalogue_fields.h"

#include <algorithm>
#include <iterator>

// The order must follow the enumeration, because Field_Name indexes this table by value. The JSON
// Lines writer writes a Number value bare, a MaybeNumber bare only when it is all digits, and
// anything else as a string.
const CatalogueFieldName CatalogueFieldNames[] = {
    {CatalogueField::Folder, "folder", "Folder", FieldKind::Text},
    {CatalogueField::File, "file", "File Name", FieldKind::Text},
    {CatalogueField::Title, "title", "Title", FieldKind::Text},
    {CatalogueField::Artist, "artist", "Artist", FieldKind::Text},
    {CatalogueField::Album, "album", "Album", FieldKind::Text},
    {CatalogueField::AlbumArtist, "albumartist", "Album Artist", FieldKind::Text},
    {CatalogueField::Year, "year", "Year", FieldKind::MaybeNumber},
    {CatalogueField::Track, "track", "Track", FieldKind::MaybeNumber},
    {CatalogueField::Disc, "disc", "Disc", FieldKind::MaybeNumber},
    {CatalogueField::Genre, "genre", "Genre", FieldKind::Text},
    {CatalogueField::Composer, "composer", "Composer", FieldKind::Text},
    {CatalogueField::Comment, "comment", "Comment", FieldKind::Text},
    {CatalogueField::Duration, "duration", "Duration", FieldKind::Number},
    {CatalogueField::Bitrate, "bitrate", "Bitrate", FieldKind::Number},
    {CatalogueField::BitrateMode, "bitrate_mode", "Bitrate Mode", FieldKind::Text},
    {CatalogueField::SampleRate, "samplerate", "Sample Rate", FieldKind::Number},
    {CatalogueField::Channels, "channels", "Channels", FieldKind::Number},
    {CatalogueField::Format, "format", "Format", FieldKind::Text},
    {CatalogueField::Size, "size", "Size", FieldKind::Number},
    {CatalogueField::Modified, "mtime", "Modified", FieldKind::Text},
    {CatalogueField::Cover, "cover", "Cover", FieldKind::Text},
    {CatalogueField::Tag, "tag", "Tag", FieldKind::Text},
    {CatalogueField::CodePage, "codepage", "Code Page", FieldKind::Number},
};
const size_t CatalogueFieldCount = std::size(CatalogueFieldNames);

const CatalogueFieldName& Field_Name(CatalogueField field) {
  // This is a direct index: Year, with value 6, gives the seventh entry.
  return CatalogueFieldNames[static_cast<size_t>(field)];
}

const std::vector<CatalogueField>& Default_CatalogueFields() {
  using enum CatalogueField;
  // This order is not the enumeration's: comment comes before track, tag comes last, and
  // albumartist is left out.
  static const std::vector<CatalogueField> fields{Folder, File, Title, Artist, Album,
                                                  Year,   Comment, Track, Genre, Tag};
  return fields;
}

std::vector<CatalogueField> All_CatalogueFields() {
  std::vector<CatalogueField> fields;
  for (const CatalogueFieldName& name : CatalogueFieldNames)
    if (name.Field <= CatalogueField::Tag) fields.push_back(name.Field);
  return fields;
}

const CatalogueFieldName* Field_OfKey(std::string_view key) {
  // The search is linear, exact and case-sensitive: "Title" and the empty key both find nothing
  // and give null.
  const auto known = std::find_if(std::begin(CatalogueFieldNames), std::end(CatalogueFieldNames),
                                  [&](const CatalogueFieldName& name) { return key == name.Key; });
  return known == std::end(CatalogueFieldNames) ? nullptr : known;
}

bool Needs_Properties(const std::vector<CatalogueField>& fields) {
  using enum CatalogueField;
  // Only these five fields count; format, size, mtime and cover do not need this read.
  for (const CatalogueField field : {Duration, Bitrate, BitrateMode, SampleRate, Channels})
    if (Has_Field(fields, field)) return true;
  return false;
}

bool Has_Field(const std::vector<CatalogueField>& fields, CatalogueField field) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}
