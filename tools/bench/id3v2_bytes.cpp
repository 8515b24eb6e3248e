/*
 * Builds ID3v2 tags, frames and silent MPEG audio as byte strings. Text and comment frames encode
 * their text through Encoded_Text, then Id3v2_Frame adds the header whose size form depends on the
 * version. Id3v2_Tag wraps the joined frames and any padding in a tag header. Record_Text flattens
 * a read record into one string to compare against.
 */
#include "tools/bench/id3v2_bytes.h"

#include "platform/utf8.h"

namespace {

std::string Big_Endian(unsigned n, int bytes) {
  std::string out;
  // Most significant byte first, and bits above the width are dropped: Big_Endian(0x1234, 3) gives
  // 00 12 34.
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out += static_cast<char>((n >> shift) & 0xFF);
  return out;
}

}  // namespace

std::string Encoded_Text(Id3v2Encoding encoding, const std::string& utf8) {
  if (encoding == Utf8) return utf8;
  const std::u16string text = Utf8_Decode(utf8);
  std::string out = encoding == Utf16Bom ? "\xFF\xFE" : "";
  // Each UTF-16 unit becomes one byte for Latin1 and two for the others: U+00E9 gives E9, or E9 00
  // after FF FE, or 00 E9 for Utf16Be.
  for (char16_t c : text) {
    if (encoding == Latin1) out += static_cast<char>(c);
    else if (encoding == Utf16Bom) out += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    else out += std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  }
  return out;
}

std::string Id3v2_Frame(int version, const std::string& id, const std::string& body, int flags) {
  const unsigned size = static_cast<unsigned>(body.size());
  if (version == 2) return id + Big_Endian(size, 3) + body;
  // Version 3 takes a plain 4-byte size, and any other version but 2 takes a synchsafe one. The
  // size counts the body only, not the frame header.
  return id + (version == 3 ? Big_Endian(size, 4) : Synchsafe(size)) + Big_Endian(flags, 2) + body;
}

std::string Id3v2_TextFrame(int version, const std::string& id, const std::string& utf8, Id3v2Encoding encoding) {
  return Id3v2_Frame(version, id, std::string(1, static_cast<char>(encoding)) + Encoded_Text(encoding, utf8));
}

std::string Id3v2_CommentFrame(int version, const std::string& description, const std::string& utf8,
                               Id3v2Encoding encoding) {
  const bool wide = encoding == Utf16Bom || encoding == Utf16Be;
  // The description's terminator is two zero bytes for the UTF-16 encodings and one otherwise.
  const std::string terminator(wide ? 2 : 1, '\0');
  const std::string body = std::string(1, static_cast<char>(encoding)) + "eng" +
                           Encoded_Text(encoding, description) + terminator + Encoded_Text(encoding, utf8);
  return Id3v2_Frame(version, version == 2 ? "COM" : "COMM", body);
}

std::string Id3v2_Tag(int version, const std::string& body, int flags) {
  // The size counts the body only: a 1024-byte body gives 00 00 08 00.
  return "ID3" + std::string{static_cast<char>(version), '\0', static_cast<char>(flags)} +
         Synchsafe(static_cast<unsigned>(body.size())) + body;
}

std::string Id3v2_ExtendedHeader(int version) {
  if (version == 3) return Big_Endian(6, 4) + std::string(6, '\0');
  return Synchsafe(6) + std::string{'\x01', '\0'};
}

std::string Unsynchronised(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    out += bytes[i];
    const bool after_ff = bytes[i] == '\xFF';
    // For the last byte the first test is true, so bytes[i + 1] is never read. FF E0 becomes FF 00
    // E0, while FF 41 stays as it is.
    const bool next_needs_it = i + 1 == bytes.size() || static_cast<unsigned char>(bytes[i + 1]) >= 0xE0 ||
                               bytes[i + 1] == '\0';
    if (after_ff && next_needs_it) out += '\0';
  }
  return out;
}

std::string Synchsafe(unsigned n) {
  // Each byte keeps 7 bits, so only values below 2^28 fit. For 1024, 1024 >> 7 is 8 and the low 7
  // bits are 0, giving 00 00 08 00.
  return std::string{static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F),
                     static_cast<char>((n >> 7) & 0x7F), static_cast<char>(n & 0x7F)};
}

std::string Mpeg_Frames(int count) {
  // Sync, MPEG-1 Layer III without CRC; 128 kbit/s, 44.1 kHz, no padding;
  // mono. All-zero side information and data decode to silence.
  const std::string header = "\xFF\xFB\x90\xC4";
  // 144 × 128000 / 44100 is 417.96, which integer division cuts to 417.
  const size_t frame_size = 144 * 128000 / 44100;
  std::string frame = header + std::string(frame_size - header.size(), '\0');
  std::string out;
  for (int i = 0; i < count; ++i) out += frame;
  return out;
}

std::string Record_Text(const TagTexts& tag) {
  std::string text;
  for (const std::u16string* field : {&tag.Title, &tag.Artist, &tag.Album, &tag.Year, &tag.Comment, &tag.Track,
                                      &tag.Genre})
    text += Utf8_Encode(*field) + "|";
  text += TagVersionNames[tag.Version];
  // Returning here keeps records without the four later fields in the seven-field shape.
  if (tag.AlbumArtist.empty() && tag.Disc.empty() && tag.Composer.empty() && !tag.Cover) return text;
  for (const std::u16string* field : {&tag.AlbumArtist, &tag.Disc, &tag.Composer}) text += "|" + Utf8_Encode(*field);
  return text + (tag.Cover ? "|cover" : "|");
}
