#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "list/catalogue_fields.h"
#include "platform/audio_properties.h"
#include "platform/list_file.h"
#include "platform/tag_texts.h"

// One file of the full catalogue, and the compact record the job keeps of
// it until the catalogue is written: its values for the columns asked for,
// in UTF-8, each ended by RecordValueEnd, the record by RecordEnd. Values
// never hold control characters, so neither mark can stand in one.

constexpr char RecordValueEnd = '\x1f';
constexpr char RecordEnd = '\x1e';

/// Modified when the file's time is not known.
constexpr int64_t UnknownTime = INT64_MIN;

struct CatalogueRow {
  std::u16string Folder;    ///< the file's folder relative to the MP3 folder, as Catalogue_Folder gives it
  std::u16string FileName;  ///< the whole name
  TagTexts Tag;             ///< the tag the file is catalogued from (NoTag: untagged)
  AudioProperties Sound{};  ///< what the file's headers say of its sound
  int64_t Size = -1;        ///< bytes; -1: unknown
  int64_t Modified = UnknownTime;  ///< seconds since 1970 (UTC)
  int CodePage = 0;         ///< the page its eight-bit texts were read in; 0: it had none
};

/// The folder column for a file in folder below mp3_folder (both ending in
/// "/", folder inside mp3_folder): the path between them without the
/// slashes at its ends, "." for mp3_folder itself.
std::string Catalogue_Folder(std::string_view mp3_folder, std::string_view folder);

/// The tag a file is catalogued from: its ID3v2 tag when it has one, else its
/// ID3v1 tag (which may be NoTag too).
const TagTexts& Catalogued_Tag(const TagTexts& id3v2, const TagTexts& id3v1);

/// The record of row for the columns fields: each value with control
/// characters made spaces and spaces trimmed at both ends; a duration in
/// seconds with three decimals, a time as ISO 8601 UTC, a picture as "yes",
/// and an empty value wherever the file does not say.
std::string Catalogue_Record(const CatalogueRow& row, const std::vector<CatalogueField>& fields);

/// The records of a run, one after another in pieces of about a megabyte,
/// none split between two: a million of them grow without ever being copied
/// to a larger block.
struct CatalogueRecords {
  std::vector<std::string> Pieces;
};

/// Appends record (as Catalogue_Record makes it) to records.
void Add_Record(CatalogueRecords& records, std::string_view record);

/// Calls take with each value of the records in order, and done after the
/// last value of each record.
template <typename TakeValue, typename EndRecord>
void For_EachValue(const CatalogueRecords& records, TakeValue take, EndRecord done) {
  for (const std::string_view piece : records.Pieces) {
    size_t column = 0;
    for (size_t at = 0; at < piece.size();) {
      const size_t end = piece.find_first_of(std::string_view("\x1f\x1e", 2), at);
      if (end == std::string_view::npos) break;
      if (piece[end] == RecordEnd) {
        done();
        column = 0;
      } else {
        take(column++, piece.substr(at, end - at));
      }
      at = end + 1;
    }
  }
}

/// Renders the records into file, out first: take(out, column, value)
/// appends a value, done(out) the end of a record. Goes to the file a piece
/// at a time, so the catalogue is never held twice.
template <typename TakeValue, typename EndRecord>
void Write_Records(ListFile& file, std::string out, const CatalogueRecords& records, TakeValue take,
                   EndRecord done) {
  constexpr size_t Piece = size_t{1} << 16;
  For_EachValue(
      records, [&](size_t column, std::string_view value) { take(out, column, value); },
      [&] {
        done(out);
        if (out.size() < Piece) return;
        Write_Bytes(file, out);
        out.clear();
      });
  Write_Bytes(file, out);
}
