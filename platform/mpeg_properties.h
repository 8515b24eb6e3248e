#pragma once
#include <cstdint>
#include <string>

#include "platform/audio_properties.h"

// The sound of an MP3 file from its first audio frame: the Xing, Info, VBRI
// or LAME header that encoders write there, else (a constant bit rate) the
// audio's size over the frame's bit rate. The frames are never scanned.

/// Reads the first MPEG audio frame at or shortly after audio_start (the end
/// of the file's ID3v2 tag, 0 without one: up to 64 KiB of padding or junk
/// are passed over) in the open file fd, length bytes long, into properties
/// (Format Mp3). A frame counts when a frame of its stream, the end of the
/// file or an ID3v1 tag follows it. The bit rate is the frame's at a
/// constant rate, else the average over the sound; the length leaves out the
/// encoder's delay and padding where its block gives them. Reads 4 KiB at
/// audio_start, the rest of the 64 KiB (and a frame) only when no frame is
/// found in them, and the last 160 bytes (ID3v1 and APEv2 tags) only when
/// the audio's size is needed; never moves fd's offset. True with all but
/// the format unknown when no frame is found (or the file ends inside it),
/// with the length and bit rate unknown for a varying stream whose header
/// gives no frame count; false, with reason, when a read fails.
bool Read_MpegProperties(int fd, int64_t length, int64_t audio_start, AudioProperties& properties,
                         std::string& reason);
