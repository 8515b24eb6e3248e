#pragma once
#include <cstdint>
#include <string>

// Every line a list job reports, in one table that the job, the desktop
// panel, the headless command and the tests read. The job says only which
// line and, for a count, the number; where a line stands on the panel, the
// pauses before it and the sound cue after it are the panel's to take from
// here.

enum class StatusLine : uint8_t {
  SearchingSubdirectories,
  DirectoriesFound,   ///< counted: the folders below the MP3 folder, -1 when it cannot be read
  SearchingMp3Files,
  Mp3EntriesFound,    ///< counted: what the MP3 folder's "*.mp3" search returned
  Mp3FilesProbed,     ///< counted: the files probed in every folder
  TaggedFiles,        ///< counted
  UntaggedFiles,      ///< counted
  AudioEntriesFound,  ///< counted: Mp3EntriesFound where every audio format is listed
  AudioFilesProbed,   ///< counted: Mp3FilesProbed where every audio format is listed
  FilesWithTags,      ///< counted: TaggedFiles where tags of every kind count
  FilesWithoutTags,   ///< counted: UntaggedFiles where tags of every kind count
  Sorting,
  Outputting,
  Complete,
  FolderFailed,       ///< in place of Complete: the MP3 folder could not be read
  WriteFailed,        ///< in place of Complete: the list could not be written
  Created,
  NoList,             ///< in place of Created after a failure
  ListIncomplete,     ///< in place of Created when a write in place failed part way
  Thanks,
};

/// Where a line stands on the panel and what comes with it.
struct StatusLineLook {
  StatusLine Line;
  const char16_t* Text;  ///< for a counted line, what follows the count
  bool Counted;          ///< the line begins with a count
  bool PausesFirst;      ///< a pause of StatusPauseMs before it
  bool ClearsFirst;      ///< the panel is cleared before it (after the pause)
  int Y;                 ///< its row's pixel; NextRow: the row below the line before
  bool Cues;             ///< the sound cue follows it
};

constexpr int NextRow = -1;
constexpr int StatusLineX = 5;
constexpr int StatusRowHeight = 15;
constexpr int StatusPauseMs = 1000;

/// The table, in the order of the enumeration.
extern const StatusLineLook StatusLines[];
extern const size_t StatusLineCount;

/// The row of line.
const StatusLineLook& Status_Look(StatusLine line);

/// The pixel row line is typed in, last_y being the row of the line typed
/// before it.
int Status_Y(StatusLine line, int last_y);

/// The line a job reports in place of line: where it lists every audio
/// format (all_audio), the counts of audio files in place of MP3 files; where
/// it reads other tags than ID3v1 (all_audio or id3v2), the counts of files
/// with and without tags in place of ID3v1 tags; else line itself.
StatusLine Line_ForOptions(StatusLine line, bool all_audio, bool id3v2);

/// The text of line as the job reports it: for a counted line the count
/// first, a space before a number of zero or more and the minus sign before
/// a negative one, then the literal at once.
std::u16string Status_Text(StatusLine line, int32_t count = 0);
