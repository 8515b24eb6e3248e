#include "platform/id3v2_reader.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include <taglib/id3v2synchdata.h>

#include "platform/file_read.h"
#include "platform/id3v2_frame_memo.h"
#include "platform/id3v2_frames.h"

namespace {

constexpr long HeaderSize = 10;
constexpr uint8_t UnsynchronisedFlag = 0x80;
constexpr uint8_t ExtendedHeaderFlag = 0x40;
/// In 2.2 the flag of a later version's extended header marks the tag
/// compressed, by a scheme never defined: the standard has such a tag
/// ignored, as if the file had none.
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
/// version we read, or the header of a tag the standard has ignored.
long Body_Size(const uint8_t* h, int& version) {
  if (std::memcmp(h, "ID3", 3) != 0 || h[3] < 2 || h[3] > 4 || h[4] == 0xFF) return -1;
  if (h[3] == 2 && (h[5] & CompressedFlag22)) return -1;
  if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return -1;  // sizes are 7 bits a byte
  version = h[3];
  return long{h[6]} << 21 | long{h[7]} << 14 | long{h[8]} << 7 | h[9];
}

/// The length of an extended header whose first four bytes are size: in 2.3
/// they count what follows them, in 2.4 (synchsafe) the whole header.
long Extended_Size(int version, const uint8_t* size) {
  if (version == 3) return 4 + (long{size[0]} << 24 | long{size[1]} << 16 | long{size[2]} << 8 | size[3]);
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

/// The library's header of a tag of this version, unsynchronised or not:
/// all of the tag's header its frames depend on. Made once a thread for each.
const TagLib::ID3v2::Header& Header_Of(int version, bool unsynchronised) {
  thread_local std::array<std::unique_ptr<TagLib::ID3v2::Header>, 6> made;
  std::unique_ptr<TagLib::ID3v2::Header>& header = made[(version - 2) * 2 + unsynchronised];
  if (!header) {
    const char bytes[HeaderSize] = {'I', 'D', '3', static_cast<char>(version), 0,
                                    static_cast<char>(unsynchronised ? UnsynchronisedFlag : 0)};
    header = std::make_unique<TagLib::ID3v2::Header>(TagLib::ByteVector(bytes, HeaderSize));
  }
  return *header;
}

/// The texts of the first frame of each kind among the tag's frames, and
/// how many of each kind there are.
struct RecordTexts {
  std::array<int, FrameKinds> Count{};
  std::array<std::u16string, FrameKinds> Texts;
};

/// Walks the frames of data, the tag's body after any extended header, as
/// the library walks a tag: up to the padding (a zero byte where a frame id
/// would begin) or the first frame it cannot make out. Each frame is parsed
/// by the library unless the same bytes were just parsed. A footer is no
/// part of the body: the library takes its size off the frames all the same
/// and loses a short last frame, which the walk does not.
void Walk_Frames(TagLib::ByteVector data, const TagLib::ID3v2::Header& header, FrameMemo memo, RecordTexts& record) {
  const int version = static_cast<int>(header.majorVersion());
  if (header.unsynchronisation() && version <= 3) data = TagLib::ID3v2::SynchData::decode(data);
  const uint8_t context = static_cast<uint8_t>(version | (header.unsynchronisation() ? 0x80 : 0));
  const auto* bytes = reinterpret_cast<const uint8_t*>(std::as_const(data).data());
  const unsigned length = data.size();
  const unsigned frame_header = version < 3 ? 6 : 10;
  // Unsigned as the library has it: a body shorter than a frame header still
  // gets one look, which finds padding or no frame.
  for (unsigned pos = 0; pos < length - frame_header;) {
    if (data.at(pos) == 0) break;
    FrameYield frame;
    const size_t key = memo == FrameMemo::Use ? Memo_Key(bytes + pos, data.size() - pos, version) : 0;
    if (key == 0 || !Memo_Find(bytes + pos, key, context, frame)) {
      if (!Parse_Frame(data.mid(pos), header, frame)) return;
      if (key == frame.Bytes) Memo_Keep(bytes + pos, key, context, frame);
    }
    if (frame.Kind != FrameKinds && record.Count[frame.Kind]++ == 0) record.Texts[frame.Kind] = std::move(frame.Text);
    pos += frame.Bytes;
  }
}

std::u16string Before(const std::u16string& text, char16_t mark) { return text.substr(0, text.find(mark)); }

TagTexts Record_Of(const RecordTexts& frames, int version) {
  const auto& text = frames.Texts;
  TagTexts tag;
  tag.Title = text[TitleFrame];
  tag.Artist = text[ArtistFrame];
  tag.Album = text[AlbumFrame];
  tag.Year = Before(frames.Count[DateFrame] ? text[DateFrame] : text[YearFrame], u'-');
  tag.Comment = frames.Count[CommentFrame] ? text[CommentFrame] : text[DescribedCommentFrame];
  tag.Track = Before(text[TrackFrame], u'/');
  tag.Genre = text[GenreFrame];
  tag.Version = static_cast<TagVersion>(TagV2_2 + version - 2);
  return tag;
}

}  // namespace

bool Read_Id3v2(int fd, TagTexts& tag, int64_t& bytes_read, std::string& reason) {
  struct stat st;
  const bool measured = fstat(fd, &st) == 0;
  if (measured && S_ISREG(st.st_mode)) return Read_Id3v2(fd, st.st_size, tag, bytes_read, reason);
  tag = TagTexts{};
  bytes_read = 0;
  reason = measured ? "not a regular file" : std::strerror(errno);
  return false;
}

bool Read_Id3v2(int fd, int64_t file_size, TagTexts& tag, int64_t& bytes_read, std::string& reason) {
  return Read_Id3v2(fd, file_size, tag, bytes_read, reason, FrameMemo::Use);
}

bool Read_Id3v2(int fd, int64_t file_size, TagTexts& tag, int64_t& bytes_read, std::string& reason, FrameMemo memo) {
  tag = TagTexts{};
  bytes_read = 0;
  uint8_t head[HeaderSize];
  int error = 0;
  const long got = Read_At(fd, 0, head, HeaderSize, error);
  bytes_read = got;
  int version = 0;
  long body = error == 0 && got == HeaderSize ? Body_Size(head, version) : -1;
  long skip = 0;
  if (body > 0 && (head[5] & ExtendedHeaderFlag)) {
    skip = Extended_HeaderSize(fd, version, body, bytes_read, error);
    body -= skip;
  }

  RecordTexts frames;
  if (error == 0 && body > 0) {
    const long count = std::clamp<long>(file_size - HeaderSize - skip, 0, body);
    TagLib::ByteVector data(static_cast<unsigned>(count), '\0');
    const long body_got = Read_At(fd, HeaderSize + skip, data.data(), count, error);
    bytes_read += body_got;
    data.resize(static_cast<unsigned>(body_got));
    if (error == 0) Walk_Frames(std::move(data), Header_Of(version, head[5] & UnsynchronisedFlag), memo, frames);
  }
  if (error == 0 && body >= 0) tag = Record_Of(frames, version);
  if (error != 0) reason = std::strerror(error);
  return error == 0;
}
