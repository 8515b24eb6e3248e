#include "platform/mpeg_properties.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tests/list/fixtures.h"

namespace {

using namespace std::string_literals;

/// What one reading gave.
struct Reading {
  bool Ok = false;
  AudioProperties Properties;
  std::string Reason;
};

/// Reads the properties of the file at path from audio_start, as a prober
/// does with the descriptor it opened, and checks the offset stayed put.
Reading Read_Path(const std::string& path, int64_t audio_start) {
  Reading r;
  const int fd = open(path.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0) << path;
  struct stat st;
  EXPECT_EQ(fstat(fd, &st), 0);
  r.Ok = Read_MpegProperties(fd, st.st_size, audio_start, r.Properties, r.Reason);
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 0) << "the descriptor's offset moved";
  close(fd);
  return r;
}

/// The properties as one line, for comparing and for readable failures.
std::string Show(const AudioProperties& p) {
  return std::string(AudioFormatNames[static_cast<int>(p.Format)]) +
         " mode=" + BitrateModeNames[static_cast<int>(p.Mode)] + " ms=" + std::to_string(p.DurationMs) +
         " kbps=" + std::to_string(p.Bitrate) + " Hz=" + std::to_string(p.SampleRate) +
         " ch=" + std::to_string(p.Channels);
}

std::string Show(BitrateMode mode, int64_t ms, int kbps, int hz, int channels) {
  AudioProperties p;
  p.Format = AudioFormat::Mp3;
  p.Mode = mode;
  p.DurationMs = ms;
  p.Bitrate = kbps;
  p.SampleRate = hz;
  p.Channels = channels;
  return Show(p);
}

const std::string Unknown = Show(BitrateMode::Unknown, -1, 0, 0, 0);

// The files make_mp3_fixtures.sh made with the encoder from tones of exactly
// 1.7 s. Where the encoder wrote its block, its delay and padding make the
// length exact to the sample; without a header it comes from the size, and
// the last frame's padding and the encoder's delay make it a little long.
TEST(MpegPropertiesTest, EncodedFilesAgainstTheirTrueLength) {
  constexpr int64_t TrueMs = 1700;
  const struct {
    const char* Name;
    int64_t AudioStart;  ///< the ID3v2 tag's length
    BitrateMode Mode;
    int Bitrate;  ///< the encoder's setting; 0: the file's bytes over the true length
    int SampleRate, Channels;
    int64_t ToleranceMs;
  } cases[] = {
      {"cbr64_mono.mp3", 0, BitrateMode::Constant, 64, 44100, 1, 1},               // Info, MPEG-1 mono
      {"vbr_v2_mono.mp3", 0, BitrateMode::Variable, 0, 44100, 1, 1},               // Xing
      {"abr64_stereo.mp3", 0, BitrateMode::Average, 0, 44100, 2, 1},               // Xing, MPEG-1 joint stereo
      {"mpeg2_22k_stereo.mp3", 0, BitrateMode::Variable, 0, 22050, 2, 1},          // Xing, MPEG-2
      {"mpeg25_8k_mono.mp3", 0, BitrateMode::Variable, 0, 8000, 1, 1},             // Xing, MPEG-2.5
      {"cbr32_notag_id3.mp3", 10 + 93, BitrateMode::Constant, 32, 22050, 1, 100},  // no header; ID3v1 at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = std::string(MPEG_FIXTURES) + "/" + c.Name;
    const Reading r = Read_Path(path, c.AudioStart);
    ASSERT_TRUE(r.Ok) << r.Reason;
    const AudioProperties& p = r.Properties;
    EXPECT_EQ(p.Format, AudioFormat::Mp3);
    EXPECT_EQ(p.Mode, c.Mode) << Show(p);
    EXPECT_NEAR(p.DurationMs, TrueMs, c.ToleranceMs) << Show(p);
    EXPECT_EQ(p.SampleRate, c.SampleRate);
    EXPECT_EQ(p.Channels, c.Channels);
    if (c.Bitrate) {
      EXPECT_EQ(p.Bitrate, c.Bitrate);
    } else {
      // The stream's bytes (all of these files hold nothing else) over the
      // true length, give or take the rounding.
      const int64_t bytes = static_cast<int64_t>(Read_File(path).size()) - c.AudioStart;
      EXPECT_NEAR(p.Bitrate, bytes * 8.0 / TrueMs, 1.0) << Show(p);
    }
  }
}

// Synthetic streams. Headers (byte 3 0xC4: mono), each frame's length by the
// standard's formula:
constexpr uint32_t L3_128k = 0xFFFB90C4;     // MPEG-1 Layer III, 128 kbit/s, 44.1 kHz: 417 bytes
constexpr uint32_t L3_64k = 0xFFFB50C4;      // the same at 64 kbit/s: 208 bytes
constexpr uint32_t L2_160k = 0xFFFD90C4;     // MPEG-1 Layer II, 160 kbit/s, 44.1 kHz: 522 bytes
constexpr uint32_t L1_288k = 0xFFFF90C4;     // MPEG-1 Layer I, 288 kbit/s, 44.1 kHz: 4 * 78 bytes
constexpr uint32_t L3_Free = 0xFFFB00C4;     // free format: the bit rate is nowhere
constexpr uint32_t L3_BadRate = 0xFFFB9CC4;  // sample rate index 3, reserved
constexpr uint32_t BadVersion = 0xFFEB90C4;  // version bits 01, reserved

std::string Be(uint32_t v, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>(v >> (8 * i) & 0xFF);
  return s;
}

/// A frame of length bytes with header, zeros after, and inside written at
/// offset at.
std::string Frame(uint32_t header, size_t length, size_t at = 0, const std::string& inside = "") {
  std::string f = Be(header, 4) + std::string(length - 4, '\0');
  if (!inside.empty()) f.replace(at, inside.size(), inside);
  return f;
}

std::string Frames(uint32_t header, size_t length, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += Frame(header, length);
  return s;
}

/// Twenty 128 kbit/s frames: 8,340 bytes, 521 ms by their size.
const std::string Stream = Frames(L3_128k, 417, 20);

/// Where a mono MPEG-1 Layer III frame puts a Xing header: after the
/// header and 17 bytes of side information.
constexpr size_t XingAt = 4 + 17;

/// A Xing or Info header with the fields its flags ask for.
std::string Xing(const char* name, uint32_t flags, uint32_t frames, uint32_t bytes, const std::string& block = "") {
  std::string x = name + Be(flags, 4);
  if (flags & 1) x += Be(frames, 4);
  if (flags & 2) x += Be(bytes, 4);
  if (flags & 4) x += std::string(100, '\x01');
  if (flags & 8) x += Be(57, 4);
  return x + block;
}

/// An encoder's block: its name, the VBR method, the delay and padding.
std::string Encoder_Block(const char* name, int method, int delay, int padding) {
  std::string b = name + std::string(1, static_cast<char>(method)) + std::string(10, '\0');
  b += "\x12"s;  // byte 20, the bit rate
  b += Be(static_cast<uint32_t>(delay << 12 | padding), 3);
  return b + std::string(12, '\0');
}

/// A file whose first frame holds a Xing header, then nineteen frames.
std::string Xing_File(const std::string& xing) { return Frame(L3_128k, 417, XingAt, xing) + Stream.substr(417); }

/// A file whose Xing or Info header (frames given, 7,000 bytes, the seek
/// table and the quality) is followed by an encoder's block.
std::string Encoded(const char* xing, const char* encoder, int method, uint32_t frames = 100, int delay = 0,
                    int padding = 0) {
  return Xing_File(Xing(xing, 15, frames, 7000, Encoder_Block(encoder, method, delay, padding)));
}

/// The properties expected of the synthetic streams, all mono at 44.1 kHz.
std::string Mono44(BitrateMode mode, int64_t ms, int kbps) { return Show(mode, ms, kbps, 44100, 1); }

/// An APEv2 tag of header, items and footer; size counts items and footer.
std::string Ape_Tag() {
  const std::string size = "\x30\0\0\0"s, flags_with_header = "\0\0\0\x80"s;
  const std::string head =
      "APETAGEX" + "\xD0\x07\0\0"s + size + "\x01\0\0\0"s + flags_with_header + std::string(8, '\0');
  return head + std::string(16, 'i') + head;
}

TEST(MpegPropertiesTest, SyntheticStreams) {
  const std::string junk_with_sync = std::string(20, 'j') + Frame(L3_64k, 80) + std::string(100 - 20 - 80, '\0');
  const struct {
    const char* What;
    std::string Bytes;
    int64_t AudioStart;
    std::string Expected;
  } cases[] = {
      {"Layer III frames: the size over the bit rate", Stream, 0, Mono44(BitrateMode::Constant, 521, 128)},
      {"Layer II frames", Frames(L2_160k, 522, 20), 0, Mono44(BitrateMode::Constant, 522, 160)},
      {"Layer I frames", Frames(L1_288k, 312, 20), 0, Mono44(BitrateMode::Constant, 173, 288)},
      {"one frame is the whole file", Frame(L3_128k, 417), 0, Mono44(BitrateMode::Constant, 26, 128)},
      // A stray sync in the junk in front: its frame would end inside the
      // real first frame, where no header follows.
      {"junk with a false sync before the frames", junk_with_sync + Stream, 0, Mono44(BitrateMode::Constant, 521, 128)},
      {"junk after the ID3v2 tag: counted from audio_start", "ID3-tag..." + junk_with_sync + Stream, 10,
       Mono44(BitrateMode::Constant, 521, 128)},
      {"frames past the first read", std::string(5000, '\0') + Stream, 0, Mono44(BitrateMode::Constant, 521, 128)},
      {"frames past the window are not looked for", std::string(70000, '\0') + Stream, 0, Unknown},
      {"ID3v1 tag at the end", Stream + Tag_Bytes("Song", "Band"), 0, Mono44(BitrateMode::Constant, 521, 128)},
      {"APEv2 and ID3v1 tags at the end", Stream + Ape_Tag() + Tag_Bytes("Song", "Band"), 0,
       Mono44(BitrateMode::Constant, 521, 128)},
      {"APEv2 tag at the end", Stream + Ape_Tag(), 0, Mono44(BitrateMode::Constant, 521, 128)},
      // 100 frames of 1,152 samples: 2,612 ms; 7,000 bytes over them: 21 kbit/s
      // (the file's 8,340: 26).
      {"Xing: frames and bytes", Xing_File(Xing("Xing", 3, 100, 7000)), 0, Mono44(BitrateMode::Variable, 2612, 21)},
      {"Xing: frames alone, the bytes are the file's", Xing_File(Xing("Xing", 1, 100, 0)), 0,
       Mono44(BitrateMode::Variable, 2612, 26)},
      {"Xing: bytes past the file's are not taken", Xing_File(Xing("Xing", 3, 100, 9000000)), 0,
       Mono44(BitrateMode::Variable, 2612, 26)},
      {"Info: frames; a constant bit rate is the frame's", Xing_File(Xing("Info", 3, 100, 7000)), 0,
       Mono44(BitrateMode::Constant, 2612, 128)},
      {"Xing with a frame count of zero: a varying length unknown", Xing_File(Xing("Xing", 3, 0, 7000)), 0,
       Mono44(BitrateMode::Variable, -1, 0)},
      {"Info with a frame count of zero: the size over the bit rate", Xing_File(Xing("Info", 3, 0, 7000)), 0,
       Mono44(BitrateMode::Constant, 521, 128)},
      // 115,200 samples less 576 + 1,000: 113,624 samples, 2,577 ms, 22 kbit/s.
      {"encoder block: delay and padding, VBR", Encoded("Xing", "LAME3.100", 4, 100, 576, 1000), 0,
       Mono44(BitrateMode::Variable, 2577, 22)},
      {"encoder block: CBR over a Xing name", Encoded("Xing", "LAME3.100", 1), 0,
       Mono44(BitrateMode::Constant, 2612, 128)},
      {"encoder block: two-pass CBR", Encoded("Xing", "Lavc58.13", 8), 0, Mono44(BitrateMode::Constant, 2612, 128)},
      {"encoder block: ABR over an Info name", Encoded("Info", "LAME3.99r", 2), 0,
       Mono44(BitrateMode::Average, 2612, 21)},
      {"encoder block: two-pass ABR", Encoded("Info", "LAME3.100", 9), 0, Mono44(BitrateMode::Average, 2612, 21)},
      {"encoder block: method unknown, the Xing name stands", Encoded("Xing", "LAME3.100", 0), 0,
       Mono44(BitrateMode::Variable, 2612, 21)},
      {"no encoder's name: no block", Encoded("Info", "junk!junk", 4, 100, 576, 1000), 0,
       Mono44(BitrateMode::Constant, 2612, 128)},
      {"encoder block: a delay longer than the stream is ignored", Encoded("Xing", "LAME3.100", 4, 1, 4000, 0), 0,
       Mono44(BitrateMode::Variable, 26, 2144)},
      // VBRI: version 1, delay, quality, then 7,000 bytes and 100 frames.
      {"VBRI header",
       Frame(L3_128k, 417, 36, "VBRI\0\x01\x04\x60\0\x4B"s + Be(7000, 4) + Be(100, 4)) + Stream.substr(417), 0,
       Mono44(BitrateMode::Variable, 2612, 21)},
      {"a file cut inside its first frame", Frame(L3_128k, 417).substr(0, 300), 0, Unknown},
      {"audio_start past the end", Stream, 9000, Unknown},
      {"audio_start at the end", Stream, static_cast<int64_t>(Stream.size()), Unknown},
      {"free format", Frames(L3_Free, 400, 20), 0, Unknown},
      {"reserved sample rate", Frames(L3_BadRate, 417, 20), 0, Unknown},
      {"reserved MPEG version", Frames(BadVersion, 417, 20), 0, Unknown},
      {"empty file", "", 0, Unknown},
  };
  ScopedTempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = dir.Path + "stream.mp3";
    Write_File(path, c.Bytes);
    const Reading r = Read_Path(path, c.AudioStart);
    EXPECT_TRUE(r.Ok) << r.Reason;
    EXPECT_EQ(Show(r.Properties), c.Expected);
  }
}

TEST(MpegPropertiesTest, AFailedReadIsReportedWithItsReason) {
  ScopedTempDir dir;
  const int fd = open(dir.Path.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  AudioProperties p;
  std::string reason;
  EXPECT_FALSE(Read_MpegProperties(fd, 10000, 0, p, reason));
  EXPECT_EQ(reason, std::strerror(EISDIR));
  close(fd);
}

}  // namespace
