#include "tests/list/id3v2_oracle.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v1genres.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfile.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "platform/utf8.h"

namespace {

constexpr size_t HeaderSize = 10;
constexpr uint8_t ExtendedHeaderFlag = 0x40, FooterFlag = 0x10;

/// A file of bytes in memory, which is all the tag object needs to read from.
class MemoryFile : public TagLib::File {
 public:
  explicit MemoryFile(TagLib::IOStream* stream) : TagLib::File(stream) {}
  TagLib::Tag* tag() const override { return nullptr; }
  TagLib::AudioProperties* audioProperties() const override { return nullptr; }
  bool save() override { return false; }
};

uint8_t At(const std::string& bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

uint32_t Synchsafe_At(const std::string& bytes, size_t i) {
  return uint32_t{At(bytes, i) & 0x7Fu} << 21 | uint32_t{At(bytes, i + 1) & 0x7Fu} << 14 |
         uint32_t{At(bytes, i + 2) & 0x7Fu} << 7 | (At(bytes, i + 3) & 0x7Fu);
}

void Put_Synchsafe(std::string& bytes, size_t i, uint32_t n) {
  for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<char>(n >> (21 - 7 * k) & 0x7F);
}

/// The bytes of an extended header at the start of a body of body bytes,
/// held in file from byte 10 on, as the standard of that version counts
/// them: in 2.3 a plain size of what follows the size, in 2.4 a synchsafe
/// size of the whole. Never less than its size bytes, never past the body.
uint32_t Extended_Header(const std::string& file, int version, uint32_t body) {
  if (file.size() < HeaderSize + 4 || body < 4) return body;
  uint64_t size = Synchsafe_At(file, HeaderSize);
  if (version == 3)
    size =
        4 + (uint64_t{At(file, 10)} << 24 | uint64_t{At(file, 11)} << 16 | uint64_t{At(file, 12)} << 8 | At(file, 13));
  return static_cast<uint32_t>(std::clamp<uint64_t>(size, 4, body));
}

/// The frames whose text a record takes; a picture is only counted.
const char* const RecordIds[] = {"TIT2", "TPE1", "TALB", "TDRC", "TYER", "TRCK", "TCON",
                                 "COMM", "TPE2", "TPOS", "TCOM", "TDRL", "TDOR"};

/// The library's factory, noting the faults of the frames a record reads
/// as the library meets them.
class NotingFactory : public TagLib::ID3v2::FrameFactory {
  template <typename Hook> struct HeaderOf;
  template <typename Header> struct HeaderOf<bool (FrameFactory::*)(Header) const> { using Type = Header; };
  using FrameHeader = HeaderOf<decltype(&NotingFactory::updateFrame)>::Type;

 public:
  explicit NotingFactory(std::vector<LibraryFault>& faults) : Faults(faults) {}

 protected:
  bool updateFrame(FrameHeader header) const override {
    const bool known = FrameFactory::updateFrame(header);
    const TagLib::ByteVector id = header->frameID();
    if (!std::any_of(std::begin(RecordIds), std::end(RecordIds), [&](const char* r) { return id == r; }))
      return known;
    if (header->groupingIdentity()) Faults.push_back(GroupedFrameFault);
    if (header->dataLengthIndicator() || header->compression()) Faults.push_back(DataLengthFault);
    if (header->frameSize() > 64 * 1024) Faults.push_back(OverCapFault);
    return known;
  }

 private:
  std::vector<LibraryFault>& Faults;
};

std::u16string Text(const TagLib::String& s) { return Utf8_Decode(s.to8Bit(true)); }

/// Whether the library's encoding, the frame's byte as a signed char, names
/// one. The enumeration has no value for other bytes: it is converted as the
/// library hands it over, never held as it is.
bool Named_Encoding(int encoding) { return encoding >= 0 && encoding <= TagLib::String::UTF8; }

/// A frame's text, empty when its encoding byte names no encoding (the
/// library makes letters of it as if it were some UTF-16).
std::u16string Frame_Text(const TagLib::ID3v2::Frame& frame) {
  const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(&frame);
  const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(&frame);
  const int encoding = text      ? static_cast<int>(text->textEncoding())
                       : comment ? static_cast<int>(comment->textEncoding())
                                 : TagLib::String::Latin1;
  if (!Named_Encoding(encoding)) return {};
  return Text(frame.toString());
}

std::u16string First_Text(const TagLib::ID3v2::Tag& tag, const char* id) {
  const TagLib::ID3v2::FrameList& frames = tag.frameList(id);
  return frames.isEmpty() ? std::u16string() : Frame_Text(*frames.front());
}

std::u16string Before(const std::u16string& text, char16_t mark) { return text.substr(0, text.find(mark)); }

/// The year of the first date that gives one. The library's own year is the
/// recording date's alone, which it makes of a 2.3 or 2.2 year frame and of
/// nothing else; a 2.4 tag keeps any TYER as it is. The original release
/// date is TDOR however the tag named it (2.3's TORY, 2.2's TOR).
std::u16string Year(const TagLib::ID3v2::Tag& tag) {
  for (const char* id : {"TDRC", "TYER", "TDRL", "TDOR"}) {
    const std::u16string year = Before(First_Text(tag, id), u'-');
    if (!year.empty()) return year;
  }
  return {};
}

bool Genre_Number(const std::u16string& text) {
  return !text.empty() && text.size() <= 3 &&
         std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

/// The first value of the first genre frame that is not empty: "(13)Pop"
/// gives "Pop", "(13)" and "13" the name of genre 13 where it has one.
std::u16string Genre(const TagLib::ID3v2::Tag& tag) {
  const TagLib::ID3v2::FrameList& frames = tag.frameList("TCON");
  const auto* tcon =
      frames.isEmpty() ? nullptr : dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frames.front());
  if (!tcon || !Named_Encoding(static_cast<int>(tcon->textEncoding()))) return {};
  for (const TagLib::String& field : tcon->fieldList()) {
    if (field.isEmpty()) continue;
    std::u16string value = Text(field);
    const size_t close = value.find(u')');
    if (value[0] == u'(' && close != value.npos && Genre_Number(value.substr(1, close - 1))) {
      if (close + 1 < value.size()) return value.substr(close + 1);
      value = value.substr(1, close - 1);
    }
    if (!Genre_Number(value)) return value;
    const std::u16string name = Text(TagLib::ID3v1::genre(std::stoi(Utf8_Encode(value))));
    return name.empty() ? value : name;
  }
  return {};
}

/// The first comment with an empty description, else the first comment.
std::u16string Comment(const TagLib::ID3v2::Tag& tag) {
  const TagLib::ID3v2::FrameList& comments = tag.frameList("COMM");
  for (const TagLib::ID3v2::Frame* frame : comments) {
    const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
    if (comment && comment->description().isEmpty()) return Frame_Text(*comment);
  }
  return comments.isEmpty() ? std::u16string() : Frame_Text(*comments.front());
}

TagTexts Record_Of(const TagLib::ID3v2::Tag& tag) {
  TagTexts record{};
  record.Title = First_Text(tag, "TIT2");
  record.Artist = First_Text(tag, "TPE1");
  record.Album = First_Text(tag, "TALB");
  record.Year = Year(tag);
  record.Comment = Comment(tag);
  record.Track = Before(First_Text(tag, "TRCK"), u'/');
  record.Genre = Genre(tag);
  record.AlbumArtist = First_Text(tag, "TPE2");
  record.Disc = Before(First_Text(tag, "TPOS"), u'/');
  record.Composer = First_Text(tag, "TCOM");
  // 2.2's PIC among them: the library names every picture frame APIC.
  record.Cover = !tag.frameListMap()["APIC"].isEmpty();
  const bool texts = !(record.Title + record.Artist + record.Album + record.Year + record.Comment + record.Track +
                       record.Genre + record.AlbumArtist + record.Disc + record.Composer)
                          .empty();
  record.Version = texts ? static_cast<TagVersion>(TagV2_2 + tag.header()->majorVersion() - 2) : NoTag;
  return record;
}

}  // namespace

TagTexts Oracle_Record(const std::string& file, std::vector<LibraryFault>& faults, int64_t& audio_start) {
  faults.clear();
  audio_start = 0;
  // Which heads are tags at all is the reader's rule: the library's header
  // takes any bytes it is given.
  if (file.size() < HeaderSize || file.compare(0, 3, "ID3") != 0 || At(file, 3) < 2 || At(file, 3) > 4 ||
      At(file, 4) == 0xFF || ((At(file, 6) | At(file, 7) | At(file, 8) | At(file, 9)) & 0x80))
    return TagTexts{};
  const int version = At(file, 3);
  const TagLib::ID3v2::Header header(TagLib::ByteVector(file.data(), HeaderSize));
  const uint32_t tag_end = version == 4 ? header.completeTagSize() : header.tagSize() + header.size();
  audio_start = std::min<int64_t>(tag_end, static_cast<int64_t>(file.size()));
  std::string tag = file;
  // A 2.2 tag has no extended header: the flag marks it compressed, by a
  // scheme never defined, and the standard has such a tag ignored as a whole.
  if (version == 2 && (At(file, 5) & ExtendedHeaderFlag)) {
    faults.push_back(CompressedTag22Fault);
    return TagTexts{};
  }
  // The library reads every extended header as 2.4 writes it (misreading a
  // 2.3 one's size) and, before 2.0, took its size off the end of the
  // frames as well as their start (taglib issue 1081). The frames begin
  // right after it; the tag is handed over without it.
  const uint32_t body = Synchsafe_At(file, 6);
  if ((At(file, 5) & ExtendedHeaderFlag) && body > 0) {
    faults.push_back(ExtendedHeaderFault);
    const uint32_t cut = Extended_Header(file, version, body);
    tag.erase(HeaderSize, std::min<size_t>(cut, tag.size() - HeaderSize));
    tag[5] = static_cast<char>(At(tag, 5) & ~ExtendedHeaderFlag);
    Put_Synchsafe(tag, 6, body - cut);
  }
  // The tag's size leaves out a footer, which the library takes off the
  // frames again, and loses a short last frame with it.
  if (At(tag, 5) & FooterFlag) {
    faults.push_back(FooterFault);
    tag[5] = static_cast<char>(At(tag, 5) & ~FooterFlag);
  }
  TagLib::ByteVectorStream stream(TagLib::ByteVector(tag.data(), static_cast<unsigned>(tag.size())));
  MemoryFile memory(&stream);
  const NotingFactory factory(faults);
  const TagLib::ID3v2::Tag parsed(&memory, 0, &factory);
  return Record_Of(parsed);
}
