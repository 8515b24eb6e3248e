#pragma once
#include <string>
#include <string_view>

#include "platform/list_file.h"
#include "platform/tag_texts.h"

// Layout 5, the full catalogue: one row per MP3 file probed, in probe order,
// in UTF-8 (no byte-order mark) whatever the code page, RFC 4180 with CR LF
// rows and every value quoted.

inline constexpr const char* CatalogueFileName = "mp3-catalogue.csv";

/// One file of the catalogue.
struct CatalogueRow {
  std::u16string Folder;    ///< the file's folder relative to the MP3 folder, as Catalogue_Folder gives it
  std::u16string FileName;  ///< the whole name
  TagTexts Tag;             ///< the tag the file is catalogued from (NoTag: untagged)
};

/// The folder column for a file in folder below mp3_folder (both ending in
/// "/", folder inside mp3_folder): the path between them without the
/// slashes at its ends, "." for mp3_folder itself.
std::string Catalogue_Folder(std::string_view mp3_folder, std::string_view folder);

/// The tag a file is catalogued from: its ID3v2 tag when it has one, else its
/// ID3v1 tag (which may be NoTag too).
const TagTexts& Catalogued_Tag(const TagTexts& id3v2, const TagTexts& id3v1);

/// The bytes of one row: the folder, file name, title, artist, album, year,
/// comment, track, genre and the tag's version name, each with control
/// characters made spaces, spaces trimmed at both ends, in double quotes (a
/// quote inside doubled), UTF-8, ending in CR LF. For a spreadsheet, a value
/// beginning with = + - or @, which a spreadsheet program would run as a
/// formula, gets an apostrophe before it.
std::string Catalogue_Line(const CatalogueRow& row, bool spreadsheet = false);

/// Writes the header row `Folder,File Name,Title,...,Tag`; for a spreadsheet
/// a UTF-8 byte-order mark before it, by which spreadsheet programs know the
/// encoding.
void Write_CatalogueHeader(ListFile& file, bool spreadsheet = false);
