#include "platform/id3v2_plain_frame.h"

#include <taglib/id3v2synchdata.h>
#include <zlib.h>

#include "platform/id3v2_reader.h"
#include "platform/id3v2_sizes.h"

namespace {

/// Inflates a compressed frame's bytes as the library does (what a stream
/// cut short gives so far; nothing when the stream is broken), but never past
/// Id3v2FrameCap bytes: over is set and nothing kept when it would go past.
std::string Inflate(const std::string& in, bool& over) {
  std::string out;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return out;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  constexpr size_t Chunk = 1024;
  do {
    if (out.size() >= Id3v2FrameCap) {
      over = true;
      out.clear();
      break;
    }
    const size_t at = out.size();
    out.resize(at + Chunk);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + at);
    stream.avail_out = Chunk;
    const int result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_STREAM_ERROR || result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR) {
      out.clear();
      break;
    }
    out.resize(out.size() - stream.avail_out);
  } while (stream.avail_out == 0);
  inflateEnd(&stream);
  if (out.size() > Id3v2FrameCap) over = true, out.clear();
  return out;
}

}  // namespace

FrameFlags Flags_Of(const std::string& head, int version) {
  FrameFlags f;
  if (version < 3) return f;
  const auto low = static_cast<uint8_t>(head[9]);
  if (version == 3) {
    f.Compressed = low & 0x80, f.Encrypted = low & 0x40, f.Grouped = low & 0x20;
  } else {
    f.Grouped = low & 0x40, f.Compressed = low & 0x08, f.Encrypted = low & 0x04, f.Unsynchronised = low & 0x02;
    f.DataLength = low & 0x01;
  }
  return f;
}

std::string Plain_Body(std::string body, const FrameFlags& f, int version, bool unsynchronised_tag, bool& over) {
  if (version == 4 && (unsynchronised_tag || f.Unsynchronised)) {
    const TagLib::ByteVector decoded = TagLib::ID3v2::SynchData::decode(TagLib::ByteVector(body.data(), body.size()));
    body.assign(decoded.data(), decoded.size());
  }
  size_t skip = 0;
  uint32_t length = static_cast<uint32_t>(body.size());
  if (version == 3) {
    if (f.Compressed) skip += 4;  // the size it inflates to
    skip += f.Encrypted + f.Grouped;
  } else {
    skip += f.Grouped + f.Encrypted;
    if (f.DataLength || f.Compressed) {
      // As the library reads it: a data length is written only with one of these.
      if (body.size() >= skip + 4) length = Synchsafe_Size(Bytes_At(body, skip));
      skip += 4;
    }
  }
  if (skip >= body.size()) return {};
  if (f.Compressed) return Inflate(body.substr(skip), over);
  return body.substr(skip, length);
}

std::string Plain_Frame(const std::string& head, const std::string& body, int version, bool encrypted) {
  const auto n = static_cast<uint32_t>(body.size());
  if (version < 3) return head.substr(0, 3) + std::string{char(n >> 16), char(n >> 8), char(n)} + body;
  const uint32_t size = version == 3 ? n : (n & 0x7F) | (n & 0x3F80) << 1 | (n & 0x1FC000) << 2 | (n & 0xFE00000) << 3;
  return head.substr(0, 4) + std::string{char(size >> 24), char(size >> 16), char(size >> 8), char(size), 0,
                                         char(encrypted ? (version == 3 ? 0x40 : 0x04) : 0)} + body;
}

