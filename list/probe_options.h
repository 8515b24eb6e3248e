#pragma once
#include <string>
#include <string_view>

#include "list/settings.h"
#include "list/tag_records.h"
#include "platform/code_page.h"
#include "platform/tag_texts.h"

// What one probed file yields for the options beyond the default job: its
// ID3v2 tag, read on the descriptor the probe opened, and its row of the full
// catalogue. Reads only the settings and the code page it is handed and
// touches no list, so that it may run for many files at once, each thread
// with a code page of its own.

struct Id3v2FrameMemo;

struct OptionYield {
  /// False when the file was cut short since it was measured: it is then
  /// listed nowhere, as the probe would have it.
  bool Whole;
  /// What the file is filed by: its ID3v2 tag laid out as an ID3v1 one
  /// (Id3v2_Image) when ReadId3v2 is on and it has one, else its last 128 bytes.
  TagImage Image;
  /// Layout 5: the file's catalogue row with its line end; empty otherwise.
  std::string CatalogueLine;
};

/// True when settings ask anything of Probe_Options.
bool Options_InForce(const ListSettings& settings);

/// Fills yield for the file open as fd, length bytes long (128 or more),
/// which lies in folder (a path ending in "/", inside settings.Mp3Folder) and
/// is listed as name; texts are decoded and encoded in page, and the ID3v2
/// tag is read through memo (the caller's own; null to parse every frame
/// afresh). The last 128 bytes are read only when no ID3v2 tag gives texts
/// in their place. False, with reason set, when a read fails.
bool Probe_Options(const ListSettings& settings, const CodePage& page, Id3v2FrameMemo* memo, int fd,
                   int64_t length, std::string_view folder, std::u16string_view name, OptionYield& yield,
                   std::string& reason);

/// The record of an ID3v1 tag holding tag's title, artist, album, year and
/// comment, each encoded in the list's encoding, cut on a whole character and
/// filled with zero bytes: in page ("?" for what it lacks) to its field, or,
/// when utf8 is True, in UTF-8, so marked, to the 30 cells its column shows
/// (in the rooms of Field_Bytes).
TagImage Id3v2_Image(const TagTexts& tag, const CodePage& page, Flag utf8);
