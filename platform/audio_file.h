#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio_properties.h"
#include "platform/tag_texts.h"

// The audio formats besides MP3, each read through the tag library's reader
// for it over a descriptor the caller opened, with bounded reads: the tags
// and the headers the properties need, never the whole file.

/// The most bytes the reading of one file takes: the library reads each tag
/// item whole, covers included, and scans for some markers to the end of the
/// file; a read that would go past this is refused, so a file claiming a huge
/// block is not read through. 16 MiB lets through the covers taggers embed;
/// a tag whose items take more is met as no tag.
constexpr int64_t AudioFileReadCap = 16 << 20;

/// The names of the files read here, as a folder search takes them.
inline constexpr const char* AudioFilePattern =
    "*.flac;*.ogg;*.oga;*.opus;*.spx;*.m4a;*.m4b;*.wma;*.wav;*.aif;*.aiff;*.ape;*.wv;*.mpc";

/// Whether name ends (in any case) in one of the extensions read here
/// (AudioFilePattern).
bool Is_AudioFileName(std::string_view name);

/// Reads the tag and the properties of the open file fd, length bytes long,
/// named name (its extension picks the reader; an Ogg file's first page tells
/// Vorbis, Opus, Speex and FLAC apart). tag.Version says which tag the texts
/// came from (NoTag: the file has none with text), the first with text in
/// the order the library reads them (FLAC: Xiph, ID3v2, ID3v1; WAV: ID3v2,
/// INFO; APE, WavPack, Musepack: APE, ID3v1); year, track and disc are the
/// number alone; tag.Cover says whether any of its tags holds a picture.
/// Never moves fd's offset. True, with tag NoTag and the properties unknown
/// but the format its extension alone tells (not an Ogg one's), for a file
/// its reader cannot make sense of; false, with reason, when a read fails.
bool Read_AudioFile(int fd, int64_t length, std::string_view name, TagTexts& tag, AudioProperties& properties,
                    std::string& reason);

/// The same, saying in bytes_read how many bytes of the file it read.
bool Read_AudioFile(int fd, int64_t length, std::string_view name, TagTexts& tag, AudioProperties& properties,
                    int64_t& bytes_read, std::string& reason);
