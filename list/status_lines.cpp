/*
 * Holds one look per status line: its text, whether a count goes before it, pause and clear flags,
 * its row, and a final flag. Status_Look finds a line's look by the enum's value. Status_Y turns a
 * line's row into a position, following on from the previous line where asked. Line_ForOptions
 * swaps MP3-only wording for the audio or tag wording the options call for. Status_Text then
 * builds the shown text, count first.
 */
#include "list/status_lines.h"

#include <iterator>

namespace {

// Fixed vertical positions; a row given as NextRow is placed below the previous line instead.
constexpr int Row1 = 8, Row2 = 23, ThanksRow = 30;

}  // namespace

// Status_Look indexes this array by the enum's value, so rows must stay in the order StatusLine
// declares; the first column records which line each row belongs to.
const StatusLineLook StatusLines[] = {
    // line                                 text                               counted pause  clear  y        cue
    {StatusLine::SearchingSubdirectories, u"Searching Subdirectories...",      false, false, true,  Row1,    true},
    {StatusLine::DirectoriesFound,        u" directories were found.",         true,  false, false, Row2,    true},
    {StatusLine::SearchingMp3Files,       u"Searching MP3 extension file.",    false, false, true,  Row1,    true},
    {StatusLine::Mp3EntriesFound,         u"files have MP3 extension.",        true,  false, false, Row2,    true},
    {StatusLine::Mp3FilesProbed,          u"files have MP3 extension.",        true,  true,  true,  Row1,    true},
    {StatusLine::TaggedFiles,             u"files have ID3v1 TAG.",            true,  false, false, NextRow, true},
    {StatusLine::UntaggedFiles,           u"files have no ID3v1 TAG.",         true,  false, false, NextRow, true},
    {StatusLine::AudioEntriesFound,       u" audio files were found.",         true,  false, false, Row2,    true},
    {StatusLine::AudioFilesProbed,        u" audio files were found.",         true,  true,  true,  Row1,    true},
    {StatusLine::FilesWithTags,           u" files have tags.",                true,  false, false, NextRow, true},
    {StatusLine::FilesWithoutTags,        u" files have no tags.",             true,  false, false, NextRow, true},
    {StatusLine::Sorting,                 u"Now sorting...",                   false, false, false, NextRow, true},
    {StatusLine::Outputting,              u"Outputing ID3 List........",       false, true,  true,  Row1,    true},
    {StatusLine::Complete,                u"Complete.",                        false, true,  false, Row2,    true},
    {StatusLine::FolderFailed,            u"The MP3 folder could not be read.", false, true, false, Row2,    true},
    {StatusLine::WriteFailed,             u"The list could not be written.",   false, true,  false, Row2,    true},
    {StatusLine::Created,                 u"Created ID3List with Quaveron",    false, true,  true,  Row1,    false},
    {StatusLine::NoList,                  u"No list was written.",             false, true,  true,  Row1,    false},
    {StatusLine::ListIncomplete,          u"The list is now incomplete.",      false, true,  true,  Row1,    false},
    {StatusLine::Thanks,                  u"Thanx!!",                          false, false, false, ThanksRow, true},
};
// Taken from the array itself, so it follows any row added.
const size_t StatusLineCount = std::size(StatusLines);

const StatusLineLook& Status_Look(StatusLine line) { return StatusLines[static_cast<size_t>(line)]; }

// Example: a NextRow line after one at 23 lands at 23 + StatusRowHeight; a fixed row ignores
// last_y.
int Status_Y(StatusLine line, int last_y) {
  const int y = Status_Look(line).Y;
  return y == NextRow ? last_y + StatusRowHeight : y;
}

// With AllAudio, file counts speak of audio files; with either option, tag counts no longer say
// ID3v1. Lines without a variant pass through unchanged.
StatusLine Line_ForOptions(StatusLine line, bool all_audio, bool id3v2) {
  const bool other_tags = all_audio || id3v2;
  switch (line) {
    case StatusLine::Mp3EntriesFound: return all_audio ? StatusLine::AudioEntriesFound : line;
    case StatusLine::Mp3FilesProbed: return all_audio ? StatusLine::AudioFilesProbed : line;
    case StatusLine::TaggedFiles: return other_tags ? StatusLine::FilesWithTags : line;
    case StatusLine::UntaggedFiles: return other_tags ? StatusLine::FilesWithoutTags : line;
    default: return line;
  }
}

// Example: DirectoriesFound with 5 gives " 5 directories were found."; a negative count gets no
// added space. Uncounted lines ignore count.
std::u16string Status_Text(StatusLine line, int32_t count) {
  const StatusLineLook& look = Status_Look(line);
  if (!look.Counted) return look.Text;
  const std::string digits = std::to_string(count);
  const std::u16string number(digits.begin(), digits.end());
  return (count >= 0 ? u" " + number : number) + look.Text;
}
