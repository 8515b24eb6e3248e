#include "platform/id3v2_reader.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfile.h>
#include <taglib/tiostream.h>

#include "platform/genre_names.h"
#include "platform/utf8.h"

namespace {

constexpr long HeaderSize = 10;
constexpr uint8_t ExtendedHeaderFlag = 0x40;
constexpr uint8_t FooterFlag = 0x10;

/// Reads count bytes at pos into to, fewer at the end of the file; false,
/// with error set, when a read fails.
bool Read_At(int fd, long pos, char* to, long count, long& got, int& error) {
  got = 0;
  while (got < count) {
    const ssize_t n = pread(fd, to + got, count - got, pos + got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    got += n;
  }
  return error == 0;
}

// The tag library reads through a stream object and a file object; these two
// adapters are all it gets. The stream shows the tag alone: it ends where the
// tag ends, so whatever the library asks for (it also peeks past a tag for a
// second one) it is handed nothing of the audio; and its header comes from
// memory, as the reader has already checked and mended it (see Read_Id3v2).
class TagStream : public TagLib::IOStream {
 public:
  TagLib::FileName name() const override { return ""; }
  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector&) override {}
  void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
  void removeBlock(unsigned long, unsigned long) override {}
  bool readOnly() const override { return true; }
  bool isOpen() const override { return true; }
  void seek(long offset, Position from) override;
  long tell() const override { return Pos; }
  long length() override { return End; }
  void truncate(long) override {}

  int Fd = -1;
  char Head[HeaderSize] = {};  ///< the header the library is shown
  long Skip = 0;               ///< bytes of the file left out after the header
  long End = 0;                ///< the tag's end as shown, or the file's where that comes first
  long Pos = 0;
  int64_t BytesRead = 0;       ///< from the file, the header not counted
  int Error = 0;               ///< errno of the first failed read
};

TagLib::ByteVector TagStream::readBlock(unsigned long length) {
  long count = std::max(0L, End - Pos);
  if (length < static_cast<unsigned long>(count)) count = static_cast<long>(length);
  TagLib::ByteVector block(static_cast<unsigned int>(count), '\0');
  const long from_head = std::clamp(HeaderSize - Pos, 0L, count);
  std::copy_n(Head + std::min(Pos, HeaderSize), from_head, block.data());
  long got = 0;
  if (Error == 0) Read_At(Fd, Pos + from_head + Skip, block.data() + from_head, count - from_head, got, Error);
  block.resize(static_cast<unsigned int>(from_head + got));
  Pos += from_head + got;
  BytesRead += got;
  return block;
}

void TagStream::seek(long offset, Position from) {
  const long base = from == Beginning ? 0 : from == Current ? Pos : End;
  Pos = std::max(0L, base + offset);
}

class TagFile : public TagLib::File {
 public:
  explicit TagFile(TagLib::IOStream* stream) : TagLib::File(stream) {}
  TagLib::Tag* tag() const override { return nullptr; }
  TagLib::AudioProperties* audioProperties() const override { return nullptr; }
  bool save() override { return false; }
};

/// The size of the frames, padding and any extended header of the tag whose
/// header is h, and its major version; -1 when h is no ID3v2 header of a
/// version we read.
long Body_Size(const uint8_t* h, int& version) {
  if (std::memcmp(h, "ID3", 3) != 0 || h[3] < 2 || h[3] > 4 || h[4] == 0xFF) return -1;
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

std::u16string Text_Of(const TagLib::String& s) { return Utf8_Decode(s.to8Bit(true)); }

/// The frames a record is read from; the first of each kind counts.
enum FrameKind { TitleFrame, ArtistFrame, AlbumFrame, DateFrame, YearFrame, TrackFrame, GenreFrame,
                 CommentFrame, DescribedCommentFrame, FrameKinds };
const char* const FrameIds[FrameKinds] = {"TIT2", "TPE1", "TALB", "TDRC", "TYER", "TRCK", "TCON", "COMM", "COMM"};

using RecordFrames = std::array<const TagLib::ID3v2::Frame*, FrameKinds>;

/// One pass over the tag's frames (looking each kind up in the library's map
/// costs more than the whole walk).
RecordFrames Record_Frames(const TagLib::ID3v2::Tag& tag) {
  RecordFrames found{};
  for (const TagLib::ID3v2::Frame* frame : tag.frameList()) {
    const TagLib::ByteVector id = frame->frameID();
    FrameKind kind = TitleFrame;
    while (kind < CommentFrame && !(id == FrameIds[kind])) kind = static_cast<FrameKind>(kind + 1);
    if (kind == CommentFrame && !(id == FrameIds[CommentFrame])) continue;
    // A comment with no description is the comment proper; others (players'
    // loudness notes and the like) only stand in when there is none.
    const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
    if (kind == CommentFrame && comment && !comment->description().isEmpty()) kind = DescribedCommentFrame;
    if (!found[kind]) found[kind] = frame;
  }
  return found;
}

std::u16string Frame_Text(const TagLib::ID3v2::Frame* frame) {
  return frame ? Text_Of(frame->toString()) : std::u16string();
}

std::u16string Before(std::u16string text, char16_t mark) { return text.substr(0, text.find(mark)); }

bool All_Digits(std::u16string_view text) {
  return !text.empty() && text.size() <= 3 &&
         std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

/// A genre value as a name: "13" and "(13)" by the genre table, "(13)Pop" as
/// the text after the number; any other text as it is.
std::u16string Genre_Text(std::u16string value) {
  const size_t close = value.find(u')');
  if (value.starts_with(u'(') && close != value.npos && All_Digits(value.substr(1, close - 1))) {
    if (close + 1 < value.size()) return value.substr(close + 1);
    value = value.substr(1, close - 1);
  }
  if (!All_Digits(value)) return value;
  const std::u16string name = Genre_Name(std::stoi(Utf8_Encode(value)));
  return name.empty() ? value : name;
}

std::u16string Genre_Of(const TagLib::ID3v2::Frame* tcon) {
  const auto* frame = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(tcon);
  if (!frame) return {};
  for (const TagLib::String& value : frame->fieldList())
    if (!value.isEmpty()) return Genre_Text(Text_Of(value));
  return {};
}

/// Shows the library the tag without its extended header: the library
/// misreads a 2.3 extended header and loses the frames at the end of a 2.4
/// tag that has one, and it holds only flags and checksums. Returns the size
/// of the body that is left.
long Leave_Out_ExtendedHeader(TagStream& stream, int version, long body, int64_t& bytes_read, int& error) {
  uint8_t size[4] = {};
  long got = 0;
  Read_At(stream.Fd, HeaderSize, reinterpret_cast<char*>(size), std::min(4L, body), got, error);
  bytes_read += got;
  // Never less than the size bytes just read, so no byte is read twice.
  stream.Skip = got == 4 ? std::clamp(Extended_Size(version, size), 4L, body) : body;
  body -= stream.Skip;
  uint8_t* head = reinterpret_cast<uint8_t*>(stream.Head);
  head[5] &= ~ExtendedHeaderFlag;
  for (int i = 0; i < 4; ++i) head[9 - i] = static_cast<uint8_t>((body >> (7 * i)) & 0x7F);
  return body;
}

TagTexts Record_Of(const TagLib::ID3v2::Tag& id3v2, int version) {
  const RecordFrames frames = Record_Frames(id3v2);
  TagTexts tag;
  tag.Title = Frame_Text(frames[TitleFrame]);
  tag.Artist = Frame_Text(frames[ArtistFrame]);
  tag.Album = Frame_Text(frames[AlbumFrame]);
  tag.Year = Before(Frame_Text(frames[DateFrame] ? frames[DateFrame] : frames[YearFrame]), u'-');
  tag.Comment = Frame_Text(frames[CommentFrame] ? frames[CommentFrame] : frames[DescribedCommentFrame]);
  tag.Track = Before(Frame_Text(frames[TrackFrame]), u'/');
  tag.Genre = Genre_Of(frames[GenreFrame]);
  tag.Version = static_cast<TagVersion>(TagV2_2 + version - 2);
  return tag;
}

}  // namespace

bool Read_Id3v2(int fd, TagTexts& tag, int64_t& bytes_read, std::string& reason) {
  tag = TagTexts{};
  bytes_read = 0;
  struct stat st;
  int error = fstat(fd, &st) == 0 ? 0 : errno;
  if (error == 0 && !S_ISREG(st.st_mode)) {
    reason = "not a regular file";
    return false;
  }

  TagStream stream;
  stream.Fd = fd;
  long got = 0;
  if (error == 0) Read_At(fd, 0, stream.Head, HeaderSize, got, error);
  bytes_read = got;
  int version = 0;
  const uint8_t* head = reinterpret_cast<const uint8_t*>(stream.Head);
  long body = error == 0 && got == HeaderSize ? Body_Size(head, version) : -1;
  if (body > 0 && (head[5] & ExtendedHeaderFlag))
    body = Leave_Out_ExtendedHeader(stream, version, body, bytes_read, error);

  if (error == 0 && body >= 0) {
    const long footer = version == 4 && (head[5] & FooterFlag) ? HeaderSize : 0;
    stream.End = std::min<long>(HeaderSize + body + footer, st.st_size - stream.Skip);
    TagFile file(&stream);
    const TagLib::ID3v2::Tag id3v2(&file, 0);
    bytes_read += stream.BytesRead;
    error = stream.Error;
    if (error == 0) tag = Record_Of(id3v2, version);
  }
  if (error != 0) reason = std::strerror(error);
  return error == 0;
}
