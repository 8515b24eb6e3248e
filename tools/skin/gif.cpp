#include "gif.h"

#include <fstream>
#include <unordered_map>

namespace gif {
namespace {

// LZW output is a stream of variable-width codes packed least significant
// bit first, then cut into data sub-blocks of at most 255 bytes.
struct BitSink {
  std::vector<std::uint8_t> bytes;  // packed codes, before blocking
  std::uint32_t pending = 0;        // bits not yet forming a whole byte
  int pending_bits = 0;             // how many bits of pending are in use
};

void Put_Code(BitSink& sink, int code, int width) {
  sink.pending |= static_cast<std::uint32_t>(code) << sink.pending_bits;
  sink.pending_bits += width;
  while (sink.pending_bits >= 8) {
    sink.bytes.push_back(static_cast<std::uint8_t>(sink.pending & 0xFF));
    sink.pending >>= 8;
    sink.pending_bits -= 8;
  }
}

void Flush(BitSink& sink) {
  if (sink.pending_bits > 0) sink.bytes.push_back(static_cast<std::uint8_t>(sink.pending & 0xFF));
  sink.pending = 0;
  sink.pending_bits = 0;
}

// Classic LZW with a 12-bit ceiling: when the table fills, a clear code
// restarts it, which every decoder understands.
std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& indices, int min_code_size) {
  const int clear = 1 << min_code_size;
  const int end = clear + 1;
  BitSink sink;
  std::unordered_map<std::uint32_t, int> table;  // (prefix code << 8 | byte) -> code
  int next = end + 1;
  int width = min_code_size + 1;
  Put_Code(sink, clear, width);
  if (indices.empty()) {
    Put_Code(sink, end, width);
    Flush(sink);
    return sink.bytes;
  }
  int prefix = indices[0];
  for (std::size_t i = 1; i < indices.size(); ++i) {
    const std::uint8_t c = indices[i];
    const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | c;
    const auto found = table.find(key);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    Put_Code(sink, prefix, width);
    if (next < 4096) {
      table.emplace(key, next);
      // The decoder widens one code later than the encoder adds the entry.
      if (next == (1 << width) && width < 12) ++width;
      ++next;
    } else {
      Put_Code(sink, clear, width);
      table.clear();
      next = end + 1;
      width = min_code_size + 1;
    }
    prefix = c;
  }
  Put_Code(sink, prefix, width);
  Put_Code(sink, end, width);
  Flush(sink);
  return sink.bytes;
}

void Put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> Encode(const palette::Indexed& picture) {
  const int entries = static_cast<int>(picture.palette.size());
  int bits = 1;
  while ((1 << bits) < entries) ++bits;

  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(out, picture.width);
  Put16(out, picture.height);
  // Global table present, colour resolution 8 bits, not sorted, table size.
  out.push_back(static_cast<std::uint8_t>(0x80 | (7 << 4) | (bits - 1)));
  out.push_back(0);  // background colour index
  out.push_back(0);  // square pixels
  for (const palette::Rgb& c : picture.palette) {
    out.push_back(c.r);
    out.push_back(c.g);
    out.push_back(c.b);
  }

  // Image descriptor: whole screen, no local table, not interlaced.
  out.push_back(0x2C);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, picture.width);
  Put16(out, picture.height);
  out.push_back(0);

  const int min_code_size = bits < 2 ? 2 : bits;
  out.push_back(static_cast<std::uint8_t>(min_code_size));
  const std::vector<std::uint8_t> data = Compress(picture.indices, min_code_size);
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, data.size() - at);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
  }
  out.push_back(0);     // block terminator
  out.push_back(0x3B);  // trailer
  return out;
}

bool Write(const std::string& path, const palette::Indexed& picture, std::string& reason) {
  const std::vector<std::uint8_t> bytes = Encode(picture);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    reason = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace gif
