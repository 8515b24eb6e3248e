/*
 * Turns one probed file's row into a compact record of UTF-8 values, each ended by RecordValueEnd
 * and the whole ended by RecordEnd, and stores records in pieces of about a megabyte. Value_Of
 * picks and formats each column: texts are cleaned of control characters and trimmed, durations
 * become seconds with three decimals, times become ISO 8601 UTC, and numbers not above zero become
 * empty. Catalogue_Folder and Catalogued_Tag choose what a row holds before Catalogue_Record runs,
 * and Add_Record then keeps its result.
 */
#include "list/catalogue_row.h"

#include <algorithm>
#include <ctime>

#include "list/text_cleaning.h"
#include "platform/control_chars.h"
#include "platform/utf8.h"

namespace {

/// A text as the catalogue holds it: every control character (the NULs that
/// fill ID3v1 fields among them) a space, then the spaces at both ends gone.
std::string Clean_Value(std::u16string_view text) {
  if (text.empty()) return std::string();  // most columns of most files
  std::u16string value(text);
  std::replace_if(value.begin(), value.end(), [](char16_t c) { return Is_Control(c); }, u' ');
  return Utf8_Encode(Trim_Spaces(value));
}

// Zero and negative both count as not known: 0 gives "", and 44100 gives "44100".
std::string Known_Number(int64_t value) { return value > 0 ? std::to_string(value) : std::string(); }

/// Milliseconds as seconds with three decimals: "20.036".
std::string Seconds(int64_t ms) {
  if (ms < 0) return std::string();
  // Negative durations were turned away above, so the remainder is never negative. For 20036 ms,
  // "36" is padded to "036", giving "20.036"; 5 ms gives "0.005".
  std::string fraction = std::to_string(ms % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::to_string(ms / 1000) + "." + fraction;
}

/// Seconds since 1970 as ISO 8601 UTC: "2026-12-13T22:06:06Z".
std::string Utc_Time(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm utc;
  char text[32];
  // UnknownTime is tested first, so it never reaches gmtime_r. A strftime result of 0 (text not
  // fitting) also gives an empty value.
  if (seconds == UnknownTime || !gmtime_r(&t, &utc) || !std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc))
    return std::string();
  return text;
}

std::string Value_Of(const CatalogueRow& row, CatalogueField field) {
  const TagTexts& tag = row.Tag;
  const AudioProperties& sound = row.Sound;
  switch (field) {
    case CatalogueField::Folder: return Clean_Value(row.Folder);
    case CatalogueField::File: return Clean_Value(row.FileName);
    case CatalogueField::Title: return Clean_Value(tag.Title);
    case CatalogueField::Artist: return Clean_Value(tag.Artist);
    case CatalogueField::Album: return Clean_Value(tag.Album);
    case CatalogueField::AlbumArtist: return Clean_Value(tag.AlbumArtist);
    case CatalogueField::Year: return Clean_Value(tag.Year);
    case CatalogueField::Track: return Clean_Value(tag.Track);
    case CatalogueField::Disc: return Clean_Value(tag.Disc);
    case CatalogueField::Genre: return Clean_Value(tag.Genre);
    case CatalogueField::Composer: return Clean_Value(tag.Composer);
    case CatalogueField::Comment: return Clean_Value(tag.Comment);
    case CatalogueField::Duration: return Seconds(sound.DurationMs);
    case CatalogueField::Bitrate: return Known_Number(sound.Bitrate);
    case CatalogueField::BitrateMode: return BitrateModeNames[static_cast<size_t>(sound.Mode)];
    case CatalogueField::SampleRate: return Known_Number(sound.SampleRate);
    case CatalogueField::Channels: return Known_Number(sound.Channels);
    case CatalogueField::Format: return AudioFormatNames[static_cast<size_t>(sound.Format)];
    case CatalogueField::Size: return row.Size >= 0 ? std::to_string(row.Size) : std::string();
    case CatalogueField::Modified: return Utc_Time(row.Modified);
    // A missing picture gives an empty value, never "no", so it reads like any value the file does
    // not state.
    case CatalogueField::Cover: return tag.Cover ? "yes" : "";
    case CatalogueField::Tag: return TagVersionNames[tag.Version];
    case CatalogueField::CodePage: return Known_Number(row.CodePage);
  }
  // Reached only for a field outside the listed enumerators.
  return std::string();
}

}  // namespace

std::string Catalogue_Folder(std::string_view mp3_folder, std::string_view folder) {
  // With mp3_folder "/music/" and folder "/music/rock/live/", below is "rock/live/", trimmed to
  // "rock/live". A folder equal to or shorter than mp3_folder leaves nothing, hence ".".
  std::string_view below = folder.substr(std::min(mp3_folder.size(), folder.size()));
  while (below.ends_with('/')) below.remove_suffix(1);
  return below.empty() ? "." : std::string(below);
}

const TagTexts& Catalogued_Tag(const TagTexts& id3v2, const TagTexts& id3v1) {
  return id3v2.Version != NoTag ? id3v2 : id3v1;
}

std::string Catalogue_Record(const CatalogueRow& row, const std::vector<CatalogueField>& fields) {
  std::string record;
  for (const CatalogueField field : fields) {
    record += Value_Of(row, field);
    // Even the last value gets its end mark before RecordEnd, so For_EachValue sees each column.
    // For example, fields "a" and "" give "a\x1f\x1f\x1e".
    record += RecordValueEnd;
  }
  record += RecordEnd;
  return record;
}

void Add_Record(CatalogueRecords& records, std::string_view record) {
  constexpr size_t PieceSize = size_t{1} << 20;
  // A new piece is started when the record would pass the last piece's capacity. Appending then
  // never reallocates, and no record is split between pieces. A record over a megabyte gets a
  // piece of its own size.
  if (records.Pieces.empty() || records.Pieces.back().size() + record.size() > records.Pieces.back().capacity()) {
    records.Pieces.emplace_back();
    records.Pieces.back().reserve(std::max(PieceSize, record.size()));
  }
  records.Pieces.back() += record;
}
