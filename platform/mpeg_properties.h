#pragma once
#include <cstdint>
#include <string>

#include "platform/audio_properties.h"

// The sound of an MP3 file from its first audio frame: the Xing, Info, VBRI
// or LAME header that encoders write there, else (a constant bit rate) the
// audio's size over the frame's bit rate. The frames are never scanned.

/// Reads the first MPEG audio frame at or shortly after audio_start (the end
/// of the file's ID3v2 tag, 0 without one) in the open file fd, length bytes
/// long, into properties (Format Mp3). Reads a few kilobytes at most and
/// never moves fd's offset. True with the properties unknown when no frame is
/// found; false, with reason, when a read fails.
bool Read_MpegProperties(int fd, int64_t length, int64_t audio_start, AudioProperties& properties,
                         std::string& reason);
