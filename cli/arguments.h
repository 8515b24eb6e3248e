#pragma once
#include <string>
#include <vector>

#include "list/catalogue_fields.h"

/// What the command line asks of quaveron-list.
struct ListArguments {
  bool Subdirectories = false;  ///< -r: walk every folder below the MP3 folder
  bool Untagged = false;        ///< -u: close the list with the untagged names
  int Layout = 0;               ///< -l N: 0-3 write mp3.txt, 4 mp3.csv, 5 mp3-catalogue.csv
  bool LayoutGiven = false;     ///< -l was given
  std::string ListFolder;       ///< -o DIR; empty: the current folder; "-": standard output
  bool Id3v2 = false;           ///< -2: list a file from its ID3v2 tag when it has one
  bool AllAudio = false;        ///< -a: list every audio format, MP3 files as with -2
  std::vector<CatalogueField> Fields;  ///< --fields LIST: the catalogue's columns; empty: the default ones
  bool JsonLines = false;       ///< --format jsonl: the catalogue as JSON Lines
  int CodePage = 0;             ///< -c N: the Windows code page; 0: the locale's
  bool CodePageAuto = false;    ///< -c auto: each folder's page, told by its texts (CodePage the fallback)
  bool Utf8 = false;            ///< --utf8: write the list in UTF-8 with LF line ends
  bool Bom = false;             ///< --bom: the catalogue for spreadsheet programs
  bool Quiet = false;           ///< -q: print no status lines
  bool Help = false;            ///< --help
  bool Version = false;         ///< --version
  std::string Mp3Folder;        ///< the one operand; empty: the current folder
};

/// Reads argv into args. False, with error saying why, when an option is
/// unknown, lacks its value, a layout is not 0-5, a code page is neither one
/// -c takes nor "auto", a field is unknown or named twice, a catalogue format is neither
/// csv nor jsonl, --fields or --format comes with a layout other than 5
/// (without -l they imply it), or there is more than one folder.
bool Parse_Arguments(int argc, char** argv, ListArguments& args, std::string& error);

/// The usage text printed by --help and after a bad argument.
extern const char* const Usage;
