#include "tests/list/id3v2_random_tags.h"

#include <vector>

#include "tools/bench/id3v2_bytes.h"

namespace {

/// Texts the record reads, and bytes it must not trip on: a false sync
/// ("ÿà" in Latin-1), a character beyond 16 bits, two values in one frame,
/// dates with day and time, genres as numbers.
const char* const Texts[] = {"Homogenic", "Björk", "ÿàÿ",   "丸の内", "𝄞 clef", "1997", "1997-06-01",
                             "0106",      "1230",  "3/12",  "03",     "(13)",   "13",   "(13)Pop",
                             "(17)(13)",  "(255)", "(999)", "Rock",   ""};
// Kept apart: a C string stops at its zero byte.
const std::string TwoValues("one\0two", 7);

const char* const Descriptions[] = {"", "", "iTunNORM", "desc"};

/// The frames a record reads (the dates a year falls back on among them,
/// and a 2.4 date in a 2.3 tag), the date parts the library folds into the
/// year, pictures, and frames no record reads, by version (2.2 ids first).
const std::vector<const char*> FrameIds[3] = {
    {"TT2", "TP1", "TAL", "TYE", "TRK", "TCO", "COM", "TP2", "TPA", "TCM", "TOR", "TDA", "TIM", "PIC", "TXX", "XYZ"},
    {"TIT2", "TPE1", "TALB", "TYER", "TDRC", "TRCK", "TCON", "COMM", "TPE2", "TPOS", "TCOM", "TORY", "TDRL", "TDAT",
     "TIME", "APIC", "TXXX", "PRIV", "XYZW"},
    {"TIT2", "TPE1", "TALB", "TDRC", "TYER", "TRCK", "TCON", "COMM", "TPE2", "TPOS", "TCOM", "TDRL", "TDOR", "TDAT",
     "APIC", "TXXX", "PRIV"}};

/// Frame flags of 2.3 (compression, encryption, grouping, tag alter) and of
/// 2.4 (grouping, compression, encryption, unsynchronisation, data length).
const int FrameFlags[3][5] = {
    {0, 0, 0, 0, 0}, {0x0080, 0x0040, 0x0020, 0x4000, 0}, {0x0040, 0x0008, 0x0004, 0x0002, 0x0001}};

struct Draw {
  std::mt19937& Random;
  /// True one time in n.
  bool OneIn(unsigned n) { return Random() % n == 0; }
  unsigned Below(unsigned n) { return Random() % n; }
  template <typename T, size_t N>
  const T& Of(const T (&items)[N]) {
    return items[Below(N)];
  }
  std::string Bytes(size_t count) {
    std::string out(count, '\0');
    for (char& c : out) c = static_cast<char>(OneIn(4) ? 0xFF : Random());
    return out;
  }
};

std::string Big_Endian(unsigned n, int bytes) {
  std::string out;
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out += static_cast<char>(n >> shift & 0xFF);
  return out;
}

std::string Some_Text(Draw& draw) {
  const std::string text = draw.OneIn(12) ? TwoValues : draw.Of(Texts);
  return draw.OneIn(5) ? text + std::string(1, '\0') + draw.Of(Texts) : text;
}

/// The body of a frame of that id: text, comment, picture or opaque bytes.
std::string Frame_Body(Draw& draw, int version, const std::string& id) {
  const auto encoding = static_cast<Id3v2Encoding>(draw.Below(4));
  const std::string code(1, static_cast<char>(encoding));
  if (id == "PIC" || id == "APIC") {
    const std::string format = version == 2 ? "JPG" : "image/jpeg" + std::string(1, '\0');
    const size_t bytes = draw.OneIn(20) ? 20000 + draw.Below(20000) : draw.Below(3000);
    return code + format + "\x03" + Encoded_Text(encoding, draw.Of(Descriptions)) +
           std::string(encoding == Utf16Bom || encoding == Utf16Be ? 2 : 1, '\0') + draw.Bytes(bytes);
  }
  if (id == "COM" || id == "COMM") {
    const std::string frame = Id3v2_CommentFrame(version, draw.Of(Descriptions), Some_Text(draw), encoding);
    return frame.substr(version == 2 ? 6 : 10);
  }
  if (id == "PRIV" || id == "XYZ" || id == "XYZW") return draw.Bytes(draw.Below(200));
  if (id == "TXX" || id == "TXXX") return code + Encoded_Text(encoding, "key") + std::string(1, '\0') + "value";
  return code + Encoded_Text(encoding, Some_Text(draw));
}

/// One frame, now and then with flags, its body unsynchronised (2.4), its
/// size zero, wrong, or written plain in a 2.4 tag.
std::string Frame(Draw& draw, int version, bool unsynchronised_tag) {
  const std::vector<const char*>& ids = FrameIds[version - 2];
  const std::string id = ids[draw.Below(static_cast<unsigned>(ids.size()))];
  std::string body = Frame_Body(draw, version, id);
  int flags = draw.OneIn(8) ? draw.Of(FrameFlags[version - 2]) : 0;
  if (version == 4) {
    if (flags == 0x0001) body = Synchsafe(static_cast<unsigned>(body.size())) + body;
    if (flags == 0x0040) body = "\x01" + body;
    if (flags == 0x0002 || unsynchronised_tag) body = Unsynchronised(body);
  }
  std::string frame = Id3v2_Frame(version, id, body, flags);
  const size_t size_at = version == 2 ? 3 : 4, size_bytes = version == 2 ? 3 : 4;
  if (draw.OneIn(25))
    frame = frame.substr(0, size_at) + std::string(size_bytes, '\0') +
            frame.substr(size_at + size_bytes, version == 2 ? 0 : 2);
  else if (draw.OneIn(40))
    frame.replace(size_at, size_bytes, Big_Endian(draw.Below(1 << 16), static_cast<int>(size_bytes)));
  else if (version == 4 && body.size() > 127 && draw.OneIn(3))
    frame.replace(4, 4, Big_Endian(static_cast<unsigned>(body.size()), 4));
  return frame;
}

/// An extended header as each version writes it, now and then with a size
/// that is plain nonsense.
std::string Extended_Header(Draw& draw, int version) {
  if (draw.OneIn(10)) return Big_Endian(draw.Random(), 4) + std::string(6, '\0');
  if (version == 3)
    return draw.OneIn(2) ? Id3v2_ExtendedHeader(3)
                         : Big_Endian(10, 4) + std::string("\x80\0\0\0\0\0\x12\x34\x56\x78", 10);
  return draw.OneIn(2) ? Id3v2_ExtendedHeader(4) : Synchsafe(7) + std::string("\x01\x40\0", 3);
}

}  // namespace

std::string Random_Id3v2File(std::mt19937& random) {
  Draw draw{random};
  const int version = 2 + static_cast<int>(draw.Below(3));
  int flags = 0;
  if (draw.OneIn(4)) flags |= 0x80;                      // unsynchronised
  if (draw.OneIn(version == 2 ? 30 : 5)) flags |= 0x40;  // extended header; compressed in 2.2
  if (draw.OneIn(20)) flags |= 0x20;                     // experimental
  if (draw.OneIn(version == 4 ? 6 : 30)) flags |= 0x10;  // footer
  std::string frames;
  for (unsigned count = draw.Below(9); count > 0; --count)
    frames += Frame(draw, version, (flags & 0x80) && version == 4);
  // A tag with a footer has no padding; without one, padding is usual.
  if (!(flags & 0x10) && draw.OneIn(2)) frames += std::string(draw.Below(300), '\0');
  if (flags & 0x80 && version < 4) frames = Unsynchronised(frames);
  if (flags & 0x40) frames = Extended_Header(draw, version) + frames;
  std::string file = Id3v2_Tag(version, frames, flags);
  if (draw.OneIn(50))
    file.replace(6, 4, std::string(4, '\0'));  // size zero
  else if (draw.OneIn(20))
    file.replace(6, 4, Synchsafe(draw.Below(static_cast<unsigned>(frames.size()) + 64)));  // wrong
  if (flags & 0x10) file += "3DI" + file.substr(3, 7);
  if (draw.OneIn(3)) file += Mpeg_Frames(1);
  if (draw.OneIn(20)) file.resize(draw.Below(static_cast<unsigned>(file.size()) + 1));  // cut short
  return file;
}
