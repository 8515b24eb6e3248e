#pragma once
#include <string>
#include <vector>

#include "list/catalogue_fields.h"
#include "list/flag.h"
#include "list/probe_batch.h"

// What one list job is asked to do: the folders, the layout and the options.
// The caller fills it and hands it to Create_ID3List, which only reads it;
// nothing of it outlives the call.

/// How layout 5 is written.
enum class CatalogueFormat : uint8_t { Csv, JsonLines };

struct ListSettings {
  /// The folder searched for "*.mp3"; always ends in "/". Raw file-system bytes.
  std::string Mp3Folder;
  /// The folder the list file is written into; always ends in "/".
  std::string ListFolder;
  /// True: walk the MP3 folder and every folder below it.
  Flag SearchSubdirectory = False;
  /// True: close the list with the names of the files that have no tag.
  Flag ExportOnlyFilename = False;
  /// The list layout, 0 to 5: 0-3 write "mp3.txt", 4 "mp3.csv", 5 the full
  /// catalogue "mp3-catalogue.csv".
  int16_t OutputFormat = 0;
  /// True: a file with an ID3v2 tag is listed from it rather than from its ID3v1 tag.
  Flag ReadId3v2 = False;
  /// True: besides "*.mp3", the files of the other audio formats are listed
  /// (platform/audio_file.h), and MP3 files as with ReadId3v2.
  Flag AllAudio = False;
  /// Layout 5: the columns, in order; empty: Default_CatalogueFields.
  std::vector<CatalogueField> CatalogueFields;
  /// Layout 5: comma-separated values, or JSON Lines.
  CatalogueFormat Catalogue = CatalogueFormat::Csv;
  /// True: the list is written in UTF-8 with LF line ends, columns counted in
  /// terminal cells (layouts 0-4; the catalogue is always UTF-8).
  Flag Utf8List = False;
  /// True: layout 5 is written for spreadsheet programs: a UTF-8 byte-order
  /// mark first, and a value that a spreadsheet would run as a formula (one
  /// beginning with = + - or @) behind an apostrophe.
  Flag SpreadsheetCatalogue = False;
  /// True: the list goes to standard output instead of into ListFolder.
  Flag ListToStandardOutput = False;
  /// The Windows code page tag bytes are read in and the list is written in.
  int CodePage = 1252;
  /// True: each folder's eight-bit tag texts are read in the code page they
  /// tell of (CodePage where they tell of none), and layouts 0-4 are written
  /// in UTF-8 as with Utf8List.
  Flag CodePagePerFolder = False;
  /// How batches of files are probed.
  ProbeMode Probe = ProbeMode::Automatic;
  /// Probes in flight at once where the back end keeps many.
  int ProbeDepth = DefaultProbeDepth;
};

/// The list file the settings write: "mp3.txt", for layout 4 "mp3.csv", for
/// layout 5 "mp3-catalogue.csv" (as JSON Lines "mp3-catalogue.jsonl") in
/// ListFolder; "standard output" when the list goes there.
std::string List_Path(const ListSettings& settings);

/// The catalogue's columns: those asked for, else the default ones.
const std::vector<CatalogueField>& Catalogue_Columns(const ListSettings& settings);

/// Whether a file's ID3v2 tag is read: asked for, or implied by AllAudio.
bool Reads_Id3v2(const ListSettings& settings);
