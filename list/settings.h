#pragma once
#include <atomic>
#include <string>

#include "list/flag.h"

// What the option window sets and the list job reads. Nothing is kept between
// runs of the program: every start begins from these defaults.

/// The folder searched for "*.mp3"; always ends in "/". Raw file-system bytes.
extern std::string Mp3Folder;
/// The folder the list file is written into; always ends in "/".
extern std::string ListFolder;
/// True: walk the MP3 folder and every folder below it.
extern Flag SearchSubdirectory;
/// True: close the list with the names of the files that have no tag.
extern Flag ExportOnlyFilename;
/// The list layout, 0 to 5: 0-3 write "mp3.txt", 4 "mp3.csv", 5 the full
/// catalogue "mp3-catalogue.csv".
extern int16_t OutputFormat;
/// True: a file with an ID3v2 tag is listed from it rather than from its ID3v1 tag.
extern Flag ReadId3v2;
/// True: the list is written in UTF-8 with LF line ends, columns counted in
/// terminal cells (layouts 0-4; the catalogue is always UTF-8).
extern Flag Utf8List;
/// True: the list goes to standard output instead of into ListFolder.
extern Flag ListToStandardOutput;
/// True while the list job runs. Read by the composition thread too.
extern std::atomic<Flag> Busy;
