#include "platform/id3v2_reader.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/file_read.h"
#include "platform/id3v2_frame_data.h"
#include "platform/id3v2_frame_memo.h"
#include "platform/id3v2_frames.h"
#include "platform/id3v2_plain_frame.h"
#include "platform/id3v2_sizes.h"

namespace {

constexpr long HeaderSize = 10;
constexpr long FooterSize = 10;
constexpr uint8_t UnsynchronisedFlag = 0x80;
constexpr uint8_t ExtendedHeaderFlag = 0x40;
/// Only 2.4 defines a footer: the flag means nothing in earlier versions.
constexpr uint8_t FooterFlag24 = 0x10;
/// In 2.2 the flag of a later version's extended header marks the tag
/// compressed, by a scheme never defined: the standard has such a tag
/// ignored, as if the file had none (the audio still begins after it).
constexpr uint8_t CompressedFlag22 = 0x40;

/// Reads count bytes at pos into to, fewer at the end of the file; error
/// takes errno when the read fails.
long Read_At(int fd, long pos, void* to, long count, int& error) {
  const int64_t got = Read_FdBytes(fd, pos, static_cast<uint8_t*>(to), static_cast<size_t>(count));
  if (got < 0) error = errno;
  return got < 0 ? 0 : static_cast<long>(got);
}

/// The size of the frames, padding and any extended header of the tag whose
/// header is h, and its major version; -1 when h is no ID3v2 header of a
/// version we read.
long Body_Size(const uint8_t* h, int& version) {
  if (std::memcmp(h, "ID3", 3) != 0 || h[3] < 2 || h[3] > 4 || h[4] == 0xFF) return -1;
  if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return -1;  // sizes are 7 bits a byte
  version = h[3];
  return long{h[6]} << 21 | long{h[7]} << 14 | long{h[8]} << 7 | h[9];
}

/// Where the audio after the tag whose header is h begins, in a file of
/// file_size bytes: past the body and any footer, never past the file's end.
int64_t Audio_Start(const uint8_t* h, long body, int64_t file_size) {
  const long footer = h[3] == 4 && (h[5] & FooterFlag24) ? FooterSize : 0;
  return std::min<int64_t>(file_size, HeaderSize + body + footer);
}

/// The length of an extended header whose first four bytes are size: in 2.3
/// they count what follows them, in 2.4 (synchsafe) the whole header.
long Extended_Size(int version, const uint8_t* size) {
  if (version == 3) return 4 + static_cast<long>(Big_Endian(size, 4));
  return long{size[0] & 0x7F} << 21 | long{size[1] & 0x7F} << 14 | long{size[2] & 0x7F} << 7 | (size[3] & 0x7F);
}

/// The length of the extended header at the start of the body, which the
/// frames never see: the library misreads a 2.3 one and loses the frames at
/// the end of a 2.4 tag that has one, and it holds only flags and checksums.
long Extended_HeaderSize(int fd, int version, long body, int64_t& bytes_read, int& error) {
  uint8_t size[4] = {};
  const long got = Read_At(fd, HeaderSize, size, std::min(4L, body), error);
  bytes_read += got;
  // Never less than the size bytes just read, so no byte is read twice.
  return got == 4 ? std::clamp(Extended_Size(version, size), 4L, body) : body;
}

/// The library's header of a plain tag of this version: all of the tag's
/// header its frames depend on, once each frame is made plain. Made once a
/// memo, or for this read alone when there is none.
const TagLib::ID3v2::Header& Header_Of(int version, Id3v2FrameMemo* memo,
                                       std::unique_ptr<TagLib::ID3v2::Header>& own) {
  std::unique_ptr<TagLib::ID3v2::Header>& header = memo ? memo->Headers[version - 2] : own;
  if (!header) {
    const char bytes[HeaderSize] = {'I', 'D', '3', static_cast<char>(version)};
    header = std::make_unique<TagLib::ID3v2::Header>(TagLib::ByteVector(bytes, HeaderSize));
  }
  return *header;
}

bool Frame_Id(const std::string& id) {
  return id.size() == 4 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

/// The size of the frame at pos whose header is head, as the library takes
/// it: a 2.4 size above 127 that does not lead to another frame id, where
/// the same bytes read plain do, was written plain, as some taggers do.
uint32_t Frame_Size(Id3v2FrameData& data, int64_t pos, const std::string& head, int version) {
  if (version < 3) return Big_Endian(Bytes_At(head, 3), 3);
  if (version == 3) return Big_Endian(Bytes_At(head, 4), 4);
  const uint32_t size = Synchsafe_Size(Bytes_At(head, 4));
  if (size <= 127) return size;
  // Offsets of 32 bits, as the library counts them.
  const auto id_at = [&](uint32_t n) { return Frame_Id(data.Bytes(pos + static_cast<uint32_t>(n + 10), 4)); };
  if (id_at(size)) return size;
  const uint32_t plain = Big_Endian(Bytes_At(head, 4), 4);
  return id_at(plain) ? plain : size;
}

/// Whether the library takes head for a frame's: an id of capitals and
/// digits (three of them in 2.2 or a 2.3 id ending in a zero byte).
bool Valid_Id(const std::string& head, int version) {
  const size_t letters = version < 3 || (version == 3 && head[3] == '\0') ? 3 : 4;
  return std::all_of(head.begin(), head.begin() + static_cast<long>(letters), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

/// The texts of the first frame of each kind among the tag's frames, and
/// how many of each kind there are.
struct RecordTexts {
  std::array<int, FrameKinds> Count{};
  std::array<std::u16string, FrameKinds> Texts;
  std::array<bool, FrameKinds> Latin1{};  ///< the first frame of the kind is marked ISO-8859-1
};

/// Whether a frame of this kind and size is read: a picture never is. Text
/// frames past the cap
/// (with room for the bytes that may come before a text) are passed over
/// unread: their kind is met, with no text (a title of megabytes is no
/// title anyone wrote).
bool Worth_Reading(FrameKind kind, uint32_t size) { return Text_Kind(kind) && size <= Id3v2FrameCap + 6; }

/// What the frame whose header is head, of size bytes with body (as far as
/// the data holds it), yields: what the memo kept of the same bytes, else
/// parsed by the library once made plain, unless it is no frame of a record
/// or too long to read.
FrameYield Frame_Yield(const std::string& head, uint32_t size, Id3v2FrameData& data, int64_t body_at, int version,
                       bool unsynchronised_tag, Id3v2FrameMemo* memo, const TagLib::ID3v2::Header& plain_tag) {
  FrameYield frame{static_cast<uint32_t>(head.size()) + size, FrameKinds, {}};
  // A frame short enough to be kept is looked up before anything else: most
  // of a tag's frames are found there, their kind with them.
  const uint8_t context = static_cast<uint8_t>(version | (unsynchronised_tag ? 0x80 : 0));
  std::string whole;
  size_t key = 0;
  if (memo && frame.Bytes <= MaxKeyBytes) {
    whole = head + data.Bytes(body_at, size);
    key = Memo_Key(reinterpret_cast<const uint8_t*>(whole.data()), whole.size(), version);
    if (key != whole.size()) key = 0;
    if (key && Memo_Find(*memo, reinterpret_cast<const uint8_t*>(whole.data()), key, context, frame)) return frame;
  }
  frame.Kind = Kind_OfHeader(reinterpret_cast<const uint8_t*>(head.data()), version);
  if (Worth_Reading(frame.Kind, size)) {
    const FrameFlags flags = Flags_Of(head, version);
    bool over = false;
    const std::string plain =
        Plain_Body(key ? whole.substr(head.size()) : data.Bytes(body_at, size), flags, version, unsynchronised_tag, over);
    // No text at all: the library still makes a comment of it, with no description.
    if (!over && plain.empty() && !flags.Encrypted && frame.Kind == DescribedCommentFrame) frame.Kind = CommentFrame;
    FrameYield parsed;
    const std::string bytes = Plain_Frame(head, plain, version, flags.Encrypted);
    if (!over && !plain.empty() && Parse_Frame(TagLib::ByteVector(bytes.data(), bytes.size()), plain_tag, parsed)) {
      frame.Kind = parsed.Kind;
      frame.Text = std::move(parsed.Text);
      frame.Latin1 = parsed.Latin1;
    }
  }
  if (key) Memo_Keep(*memo, reinterpret_cast<const uint8_t*>(whole.data()), key, context, frame);
  return frame;
}

/// Walks the frames of data as the library walks a tag: up to the padding
/// (a zero byte where a frame id would begin) or the first frame it cannot
/// make out, reading only the frames a record reads. A footer is no part of
/// the body: the library takes its size off the frames all the same and
/// loses a short last frame, which the walk does not.
void Walk_Frames(Id3v2FrameData& data, int version, bool unsynchronised_tag, Id3v2FrameMemo* memo,
                 RecordTexts& record) {
  std::unique_ptr<TagLib::ID3v2::Header> own;
  const TagLib::ID3v2::Header& plain_tag = Header_Of(version, memo, own);
  const unsigned frame_header = version < 3 ? 6 : 10;
  // A body no longer than a frame header holds no frame.
  for (int64_t pos = 0; data.Forget_Before(pos), data.Reaches(pos + frame_header + 1);) {
    const std::string head = data.Bytes(pos, frame_header);
    if (head.size() < frame_header || head[0] == 0 || !Valid_Id(head, version)) return;
    const uint32_t size = Frame_Size(data, pos, head, version);
    // The library's checks: a body, beyond any data length, and no longer
    // than what is left of the data with the header.
    const FrameFlags flags = Flags_Of(head, version);
    // What is not read may go as it is decoded: all of a frame too long to read.
    data.Forget_Before(size <= Id3v2FrameCap + 6 ? pos + frame_header : pos + size);
    if (size <= (flags.DataLength ? 4u : 0u) || !data.Reaches(pos + size)) return;
    FrameYield frame = Frame_Yield(head, size, data, pos + frame_header, version, unsynchronised_tag, memo, plain_tag);
    if (frame.Kind != FrameKinds && record.Count[frame.Kind]++ == 0) {
      record.Texts[frame.Kind] = std::move(frame.Text);
      record.Latin1[frame.Kind] = frame.Latin1;
    }
    pos += frame.Bytes;
  }
}

std::u16string Before(const std::u16string& text, char16_t mark) { return text.substr(0, text.find(mark)); }

/// The dates a year is taken from, the first that gives one: the recording
/// date (which a 2.3 or 2.2 year frame becomes), a 2.4 tag's year frame, the
/// release date, the original release date.
constexpr FrameKind YearKinds[] = {DateFrame, YearFrame, ReleaseDateFrame, OriginalDateFrame};

/// The bit of tag's EightBit for the text taken from the first frame of
/// kind, when that frame is marked ISO-8859-1 and gave the text.
uint16_t EightBit_Of(const RecordTexts& frames, FrameKind kind, uint16_t bit) {
  return frames.Latin1[kind] && !frames.Texts[kind].empty() ? bit : 0;
}

TagTexts Record_Of(const RecordTexts& frames, int version) {
  const auto& text = frames.Texts;
  TagTexts tag;
  tag.Title = text[TitleFrame];
  tag.Artist = text[ArtistFrame];
  tag.Album = text[AlbumFrame];
  for (FrameKind kind : YearKinds) {
    if (!tag.Year.empty()) break;
    tag.Year = Before(text[kind], u'-');
    if (!tag.Year.empty()) tag.EightBit |= EightBit_Of(frames, kind, YearBit);
  }
  const FrameKind comment = frames.Count[CommentFrame] ? CommentFrame : DescribedCommentFrame;
  tag.Comment = text[comment];
  tag.Track = Before(text[TrackFrame], u'/');
  tag.Genre = text[GenreFrame];
  tag.AlbumArtist = text[AlbumArtistFrame];
  tag.Disc = Before(text[DiscFrame], u'/');
  tag.Composer = text[ComposerFrame];
  tag.Cover = frames.Count[PictureFrame] > 0;
  tag.EightBit |= EightBit_Of(frames, TitleFrame, TitleBit) | EightBit_Of(frames, ArtistFrame, ArtistBit) |
                  EightBit_Of(frames, AlbumFrame, AlbumBit) | EightBit_Of(frames, comment, CommentBit) |
                  EightBit_Of(frames, TrackFrame, TrackBit) | EightBit_Of(frames, GenreFrame, GenreBit) |
                  EightBit_Of(frames, AlbumArtistFrame, AlbumArtistBit) | EightBit_Of(frames, DiscFrame, DiscBit) |
                  EightBit_Of(frames, ComposerFrame, ComposerBit);
  // A tag that gives no text (a picture alone, say) is no record: the
  // file is then listed by its ID3v1 tag, as if it had no ID3v2 tag.
  const bool texts = !(tag.Title.empty() && tag.Artist.empty() && tag.Album.empty() && tag.Year.empty() &&
                       tag.Comment.empty() && tag.Track.empty() && tag.Genre.empty() && tag.AlbumArtist.empty() &&
                       tag.Disc.empty() && tag.Composer.empty());
  tag.Version = texts ? static_cast<TagVersion>(TagV2_2 + version - 2) : NoTag;
  return tag;
}

}  // namespace

bool Read_Id3v2(int fd, TagTexts& tag, int64_t& audio_start, int64_t& bytes_read, std::string& reason) {
  struct stat st;
  const bool measured = fstat(fd, &st) == 0;
  if (measured && S_ISREG(st.st_mode))
    return Read_Id3v2(fd, st.st_size, tag, audio_start, bytes_read, reason, nullptr);
  tag = TagTexts{};
  audio_start = 0;
  bytes_read = 0;
  reason = measured ? "not a regular file" : std::strerror(errno);
  return false;
}

bool Read_Id3v2(int fd, int64_t file_size, TagTexts& tag, int64_t& audio_start, int64_t& bytes_read,
                std::string& reason, Id3v2FrameMemo* memo) {
  tag = TagTexts{};
  audio_start = 0;
  bytes_read = 0;
  uint8_t head[HeaderSize];
  int error = 0;
  const long got = Read_At(fd, 0, head, HeaderSize, error);
  bytes_read = got;
  int version = 0;
  long body = error == 0 && got == HeaderSize ? Body_Size(head, version) : -1;
  if (body >= 0) audio_start = Audio_Start(head, body, file_size);
  if (version == 2 && (head[5] & CompressedFlag22)) body = -1;
  long skip = 0;
  if (body > 0 && (head[5] & ExtendedHeaderFlag)) {
    skip = Extended_HeaderSize(fd, version, body, bytes_read, error);
    body -= skip;
  }

  RecordTexts frames;
  if (error == 0 && body > 0) {
    const int64_t length = std::clamp<int64_t>(file_size - HeaderSize - skip, 0, body);
    const bool unsynchronised = (head[5] & UnsynchronisedFlag) != 0;
    Id3v2FrameData data(fd, HeaderSize + skip, length, unsynchronised && version <= 3, bytes_read, error);
    Walk_Frames(data, version, unsynchronised, memo, frames);
  }
  if (error == 0 && body >= 0) tag = Record_Of(frames, version);
  if (error != 0) {
    reason = std::strerror(error);
    audio_start = 0;
  }
  return error == 0;
}
