#include "platform/mpeg_properties.h"


#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/file_read.h"
#include "platform/id3v2_sizes.h"

namespace {

/// What is read from audio_start first: a frame there, its Xing, VBRI or
/// encoder header and the next frame's header all fit, the largest frame
/// (MPEG-2.5 Layer II at 160 kbit/s and 8 kHz) being 2,881 bytes.
constexpr size_t FirstRead = 4096;
/// How far past audio_start a frame may begin: taggers and encoders leave
/// padding and junk there, seldom more than a few kilobytes.
constexpr size_t Window = 64 * 1024;
/// The largest frame and the next frame's header: what must follow the last
/// place in the window a frame is looked for, to confirm it.
constexpr size_t Margin = 2881 + 4;
/// The end of the file that may hold tags after the audio: an APEv2 footer
/// before an ID3v1 tag.
constexpr size_t TailRead = 32 + 128;
constexpr size_t Id3v1Size = 128;
constexpr size_t ApeFooterSize = 32;
constexpr uint32_t ApeHasHeader = 0x80000000u;

enum Version { Mpeg1, Mpeg2, Mpeg25 };

/// kbit/s by [MPEG-1 or not][layer - 1][index]; 0 is free format, the last
/// index is bad.
constexpr int Bitrates[2][3][16] = {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
                                     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
                                     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1}},
                                    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
                                     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
                                     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}}};

/// Hz by [Version][index]; the fourth index is reserved.
constexpr int SampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

/// What a frame header says.
struct FrameHeader {
  Version Mpeg;
  int Layer;       ///< 1 to 3
  int Bitrate;     ///< kbit/s
  int SampleRate;  ///< Hz
  bool Mono;       ///< one channel; else two
  int Length;      ///< bytes of the whole frame, header included
  int Samples;     ///< samples a channel in the frame
  int SideInfo;    ///< Layer III: bytes between the header and the main data
};

/// Reads the four bytes at h as a frame header; false when they are none or
/// one whose frames cannot be measured (free format).
bool Parse_Header(const uint8_t* h, FrameHeader& frame) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
  const int version_bits = h[1] >> 3 & 3, layer_bits = h[1] >> 1 & 3;
  const int rate_index = h[2] >> 4 & 15, sample_index = h[2] >> 2 & 3;
  if (version_bits == 1 || layer_bits == 0 || sample_index == 3) return false;
  frame.Mpeg = version_bits == 3 ? Mpeg1 : version_bits == 2 ? Mpeg2 : Mpeg25;
  frame.Layer = 4 - layer_bits;
  frame.Bitrate = Bitrates[frame.Mpeg != Mpeg1][frame.Layer - 1][rate_index];
  if (frame.Bitrate <= 0) return false;
  frame.SampleRate = SampleRates[frame.Mpeg][sample_index];
  frame.Mono = (h[3] >> 6) == 3;
  const int padding = h[2] >> 1 & 1;
  const int64_t bits = int64_t{frame.Bitrate} * 1000;
  if (frame.Layer == 1) {
    frame.Samples = 384;
    frame.Length = static_cast<int>((12 * bits / frame.SampleRate + padding) * 4);
  } else {
    // Layer III keeps half the samples a frame below MPEG-1; Layer II does not.
    frame.Samples = frame.Layer == 3 && frame.Mpeg != Mpeg1 ? 576 : 1152;
    frame.Length = static_cast<int>(frame.Samples / 8 * bits / frame.SampleRate + padding);
  }
  frame.SideInfo = frame.Mpeg == Mpeg1 ? (frame.Mono ? 17 : 32) : (frame.Mono ? 9 : 17);
  return true;
}

/// Whether two headers belong to one stream: a frame's neighbour keeps its
/// version, layer and sample rate.
bool Same_Stream(const FrameHeader& a, const FrameHeader& b) {
  return a.Mpeg == b.Mpeg && a.Layer == b.Layer && a.SampleRate == b.SampleRate;
}

enum class Search { Found, None, Short };

/// Looks for the first frame in bytes, the got bytes read from audio_start
/// of a file that holds left bytes from there, that lies whole in the file
/// and is followed by another frame of its stream (or by the end of the file,
/// or an ID3v1 tag that ends it). Short when a frame's neighbour lies past
/// got and more can be read (all_read false), or nothing was found before
/// then.
Search Find_Frame(const std::vector<uint8_t>& bytes, int64_t left, bool all_read, size_t& at, FrameHeader& frame) {
  const size_t got = bytes.size();
  for (size_t i = 0; i < std::min(Window, got) && i + 4 <= got; ++i) {
    // A sync whose bit rate index is 15 (bad) is passed over before it is
    // parsed: a run of 0xFF bytes is all such syncs.
    if (bytes[i] != 0xFF || (bytes[i + 2] & 0xF0) == 0xF0 || !Parse_Header(&bytes[i], frame)) continue;
    const int64_t next = static_cast<int64_t>(i) + frame.Length;
    if (next > left) continue;  // the file ends inside it: cut short, or a stray sync
    at = i;
    const bool ends_file =
        next + 4 > left || (next + static_cast<int64_t>(Id3v1Size) == left && next + 3 <= static_cast<int64_t>(got) &&
                            std::memcmp(&bytes[next], "TAG", 3) == 0);
    if (ends_file) return Search::Found;
    if (next + 4 > static_cast<int64_t>(got)) {
      if (!all_read) return Search::Short;
      return Search::Found;  // its neighbour lies past the window: taken unconfirmed
    }
    FrameHeader neighbour;
    if (Parse_Header(&bytes[next], neighbour) && Same_Stream(frame, neighbour)) return Search::Found;
  }
  return all_read ? Search::None : Search::Short;
}

/// Reads up to count bytes at pos of the file, length bytes long, into out
/// (resized to what came). False, with reason, when the read fails or comes
/// back short of a file that has not shrunk.
bool Read_Span(int fd, int64_t length, int64_t pos, size_t count, std::vector<uint8_t>& out, std::string& reason) {
  const size_t wanted = static_cast<size_t>(std::clamp<int64_t>(length - pos, 0, static_cast<int64_t>(count)));
  out.resize(wanted);
  const int64_t got = Read_Measured(fd, length, pos, out.data(), wanted, reason);
  if (got < 0) return false;
  out.resize(static_cast<size_t>(got));
  return true;
}

uint32_t Little_Endian32(const uint8_t* b) { return b[0] | b[1] << 8 | b[2] << 16 | uint32_t{b[3]} << 24; }

/// The bytes of tags after the audio in tail, the last bytes of the file:
/// an ID3v1 tag, and an APEv2 tag before it (or at the end) when its footer
/// is there. At most room bytes.
int64_t Trailing_TagBytes(const std::vector<uint8_t>& tail, int64_t room) {
  int64_t end = static_cast<int64_t>(tail.size()), tags = 0;
  if (end >= static_cast<int64_t>(Id3v1Size) && std::memcmp(&tail[end - Id3v1Size], "TAG", 3) == 0) {
    tags = Id3v1Size;
    end -= Id3v1Size;
  }
  if (end >= static_cast<int64_t>(ApeFooterSize)) {
    const uint8_t* footer = &tail[end - ApeFooterSize];
    if (std::memcmp(footer, "APETAGEX", 8) == 0) {
      // The size counts the items and the footer; a header, when flagged,
      // comes on top.
      const int64_t size =
          Little_Endian32(footer + 12) + ((Little_Endian32(footer + 20) & ApeHasHeader) ? int64_t{ApeFooterSize} : 0);
      if (size >= static_cast<int64_t>(ApeFooterSize) && tags + size <= room) tags += size;
    }
  }
  return tags <= room ? tags : 0;
}

/// What a Xing, Info or VBRI header in the first frame says of the stream.
struct StreamHeader {
  bool Found = false;
  BitrateMode Mode = BitrateMode::Unknown;
  int64_t Frames = 0;   ///< 0: not given
  int64_t Bytes = 0;    ///< 0: not given
  int64_t Skipped = 0;  ///< samples the encoder added before and after the sound
};

/// The encoders that write their block after a Xing or Info header.
constexpr const char* EncoderNames[] = {"LAME", "Lavf", "Lavc", "GOGO", "L3.9"};

/// The mode of each VBR method an encoder's block names: 1 and 8 (two
/// passes) constant, 2 and 9 average, 3 to 6 the kinds of varying; the rest
/// unknown, where the Xing or Info name stands.
constexpr BitrateMode MethodModes[16] = {
    BitrateMode::Unknown,  BitrateMode::Constant, BitrateMode::Average,  BitrateMode::Variable,
    BitrateMode::Variable, BitrateMode::Variable, BitrateMode::Variable, BitrateMode::Unknown,
    BitrateMode::Constant, BitrateMode::Average,  BitrateMode::Unknown,  BitrateMode::Unknown,
    BitrateMode::Unknown,  BitrateMode::Unknown,  BitrateMode::Unknown,  BitrateMode::Unknown};

/// The encoder's VBR method, its delay and its padding from its block at
/// block, of size bytes.
void Read_EncoderBlock(const uint8_t* block, int64_t size, StreamHeader& stream) {
  if (size < 24) return;
  if (std::none_of(std::begin(EncoderNames), std::end(EncoderNames),
                   [&](const char* name) { return std::memcmp(block, name, 4) == 0; }))
    return;
  if (const BitrateMode mode = MethodModes[block[9] & 15]; mode != BitrateMode::Unknown) stream.Mode = mode;
  const uint32_t delays = Big_Endian(block + 21, 3);
  stream.Skipped = (delays >> 12) + (delays & 0xFFF);
}

/// The Xing, Info or VBRI header of the Layer III frame f, of which size
/// bytes were read.
StreamHeader Read_StreamHeader(const uint8_t* f, int64_t size, const FrameHeader& frame) {
  StreamHeader stream;
  if (frame.Layer != 3) return stream;
  const int64_t x = 4 + frame.SideInfo;
  if (size >= x + 8 && (std::memcmp(f + x, "Xing", 4) == 0 || std::memcmp(f + x, "Info", 4) == 0)) {
    stream.Found = true;
    stream.Mode = f[x] == 'I' ? BitrateMode::Constant : BitrateMode::Variable;
    const uint32_t flags = Big_Endian(f + x + 4, 4);
    int64_t p = x + 8;
    if (flags & 1) {
      if (p + 4 <= size) stream.Frames = Big_Endian(f + p, 4);
      p += 4;
    }
    if (flags & 2) {
      if (p + 4 <= size) stream.Bytes = Big_Endian(f + p, 4);
      p += 4;
    }
    if (flags & 4) p += 100;  // the seek table
    if (flags & 8) p += 4;    // the quality
    if (p < size) Read_EncoderBlock(f + p, size - p, stream);
    return stream;
  }
  // VBRI sits after the room for the largest side information, whatever the
  // frame's: version (2), delay (2), quality (2), bytes (4), frames (4).
  constexpr int64_t v = 4 + 32;
  if (size >= v + 18 && std::memcmp(f + v, "VBRI", 4) == 0) {
    stream.Found = true;
    stream.Mode = BitrateMode::Variable;
    stream.Bytes = Big_Endian(f + v + 10, 4);
    stream.Frames = Big_Endian(f + v + 14, 4);
  }
  return stream;
}

/// n / d rounded to the nearest whole.
int64_t Rounded(int64_t n, int64_t d) { return (n + d / 2) / d; }

}  // namespace

bool Read_MpegProperties(int fd, int64_t length, int64_t audio_start, AudioProperties& properties,
                         std::string& reason) {
  properties = AudioProperties{};
  properties.Format = AudioFormat::Mp3;
  if (audio_start < 0 || audio_start >= length) return true;
  const int64_t left = length - audio_start;

  std::vector<uint8_t> head;
  if (!Read_Span(fd, length, audio_start, FirstRead, head, reason)) return false;
  size_t at = 0;
  FrameHeader frame;
  Search found = Find_Frame(head, left, static_cast<int64_t>(head.size()) >= left, at, frame);
  if (found == Search::Short && head.size() == FirstRead) {
    // The rest of the window, in a second read after the first.
    std::vector<uint8_t> rest;
    if (!Read_Span(fd, length, audio_start + FirstRead, Window + Margin - FirstRead, rest, reason)) return false;
    head.insert(head.end(), rest.begin(), rest.end());
    found = Find_Frame(head, left, true, at, frame);
  }
  if (found != Search::Found) return true;

  properties.SampleRate = frame.SampleRate;
  properties.Channels = frame.Mono ? 1 : 2;
  const int64_t frame_pos = audio_start + static_cast<int64_t>(at);
  const StreamHeader stream =
      Read_StreamHeader(&head[at], std::min<int64_t>(frame.Length, static_cast<int64_t>(head.size() - at)), frame);
  properties.Mode = stream.Found ? stream.Mode : BitrateMode::Constant;

  // A constant bit rate is the frame's (over the sound alone, the encoder's
  // delay and padding would raise it a little); a varying one is the
  // average, which needs a frame count. The length comes from the count,
  // else, at a constant rate, from the size.
  const bool constant = properties.Mode == BitrateMode::Constant;
  const bool counted = stream.Frames > 0;
  const bool bytes_given = stream.Bytes > 0 && stream.Bytes <= length - frame_pos;
  if (constant) properties.Bitrate = frame.Bitrate;

  // The audio's size: what follows the frame's start, less the tags at the
  // end, whose bytes are read only when a figure needs them.
  int64_t audio_size = length - frame_pos;
  if (counted ? !constant && !bytes_given : constant) {
    std::vector<uint8_t> tail;
    const int64_t tail_pos = std::max(frame_pos + frame.Length, length - static_cast<int64_t>(TailRead));
    if (!Read_Span(fd, length, tail_pos, TailRead, tail, reason)) return false;
    audio_size -= Trailing_TagBytes(tail, audio_size - frame.Length);
  }

  if (counted) {
    const int64_t coded = stream.Frames * frame.Samples;
    // The encoder's delay and padding are no sound; trusted only while
    // they leave some.
    const int64_t samples = stream.Skipped < coded ? coded - stream.Skipped : coded;
    properties.DurationMs = Rounded(samples * 1000, frame.SampleRate);
    const int64_t bytes = bytes_given ? stream.Bytes : audio_size;
    if (!constant) properties.Bitrate = static_cast<int32_t>(Rounded(bytes * 8 * frame.SampleRate, samples * 1000));
  } else if (constant) {
    properties.DurationMs = Rounded(audio_size * 8, frame.Bitrate);  // bits over kbit/s: milliseconds
  }
  return true;
}
