#pragma once
#include <cstdint>

// What an audio file's headers say of its sound: the record the MP3 frame
// reader and the readers of the other formats hand to the catalogue. Every
// member may be unknown; the catalogue leaves those empty.

enum class AudioFormat : uint8_t { Unknown, Mp3, Flac, OggVorbis, Opus, Speex, Mp4, Wma, Wav, Aiff, Ape, WavPack, Musepack };

/// The name the catalogue gives each format, indexed by AudioFormat.
inline constexpr const char* AudioFormatNames[] = {"",    "MP3", "FLAC", "Ogg Vorbis", "Opus", "Speex",   "MP4",
                                                   "WMA", "WAV", "AIFF", "APE",        "WavPack", "Musepack"};

enum class BitrateMode : uint8_t { Unknown, Constant, Variable, Average };

/// The name the catalogue gives each mode, indexed by BitrateMode.
inline constexpr const char* BitrateModeNames[] = {"", "CBR", "VBR", "ABR"};

struct AudioProperties {
  AudioFormat Format = AudioFormat::Unknown;
  BitrateMode Mode = BitrateMode::Unknown;
  int64_t DurationMs = -1;  ///< the playing time in milliseconds; -1: unknown
  int32_t Bitrate = 0;      ///< kbit/s, the average where it varies; 0: unknown
  int32_t SampleRate = 0;   ///< Hz; 0: unknown
  int32_t Channels = 0;     ///< 0: unknown
};
