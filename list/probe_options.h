#pragma once
#include <string>
#include <string_view>

#include "list/catalogue_row.h"
#include "list/settings.h"
#include "list/tag_records.h"
#include "platform/code_page.h"
#include "platform/tag_texts.h"

// What one probed file yields for the options beyond the default job: its
// ID3v2 tag or, for the other audio formats, its tag of any kind, read on
// the descriptor the probe opened, and its row of the full catalogue. Reads
// only the settings and the code page it is handed and touches no list, so
// that it may run for many files at once, each thread with a code page of
// its own.

struct Id3v2FrameMemo;

/// A file as the probe opened it.
struct OpenedFile {
  int Fd;
  int64_t Length;             ///< bytes, 128 or more
  std::string_view Folder;    ///< a path ending in "/", inside the settings' Mp3Folder
  std::string_view RealName;  ///< the name as the folder holds it
  std::u16string_view Name;   ///< the name as the list shows it
  int64_t Modified;           ///< seconds since 1970, as the probe measured the open file
};

struct OptionYield {
  /// False when the file was cut short since it was measured: it is then
  /// listed nowhere, as the probe would have it.
  bool Whole;
  /// What the file is filed by: the texts of its ID3v2 tag, or of another
  /// format's tag, laid out as an ID3v1 one (Id3v2_Image) when there are
  /// any, else its last 128 bytes (no bytes at all for another format).
  TagImage Image;
  /// Layout 5: the file's catalogue record (list/catalogue_row.h); empty
  /// otherwise.
  std::string CatalogueLine;
  /// With CodePagePerFolder, true while the file's eight-bit texts wait for
  /// the page of its folder (Settle_Yield): Image and CatalogueLine are not
  /// made yet, and Row holds what they are made of. Its Tag is the ID3v2
  /// tag's texts, those marked EightBit still one character a byte; NoTag
  /// when the file is listed by its ID3v1 tag, whose bytes Image holds raw.
  bool Pending = false;
  CatalogueRow Row;
};

/// True when settings ask anything of Probe_Options.
bool Options_InForce(const ListSettings& settings);

/// Fills yield for file; texts are decoded and encoded in page (with
/// CodePagePerFolder, eight-bit texts wait in yield for their folder's), and an
/// ID3v2 tag is read through memo (the caller's own; null to parse every
/// frame afresh). An MP3 file's last 128 bytes are read only when no ID3v2
/// tag gives texts in their place or the tag lacks a year, which they then
/// give; its audio headers only when the catalogue's columns ask for them.
/// False, with reason set, when a read fails.
bool Probe_Options(const ListSettings& settings, const CodePage& page, Id3v2FrameMemo* memo,
                   const OpenedFile& file, OptionYield& yield, std::string& reason);

/// Finishes a yield that waits for its folder's page: its texts read in
/// page, its image laid out in UTF-8, its catalogue record made for layout
/// 5, page's number its code page. Nothing for a yield that waits for none.
void Settle_Yield(const ListSettings& settings, const CodePage& page, OptionYield& yield);

/// The record of an ID3v1 tag holding tag's title, artist, album, year and
/// comment, each encoded in the list's encoding, cut on a whole character and
/// filled with zero bytes: in page ("?" for what it lacks) to its field, or,
/// when utf8 is True, in UTF-8, so marked, to the 30 cells its column shows
/// (in the rooms of Field_Bytes).
TagImage Id3v2_Image(const TagTexts& tag, const CodePage& page, Flag utf8);
