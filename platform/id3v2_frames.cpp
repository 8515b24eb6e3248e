#include "platform/id3v2_frames.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include <taglib/commentsframe.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/textidentificationframe.h>

#include "platform/genre_names.h"
#include "platform/taglib_text.h"
#include "platform/utf8.h"

namespace {

const char* const FrameIds[FrameKinds] = {"TIT2", "TPE1", "TALB", "TDRC", "TYER", "TRCK", "TCON", "COMM",
                                          "COMM", "TPE2", "TPOS", "TCOM", "TDRL", "TDOR", "APIC"};

FrameKind Kind_OfId(const TagLib::ByteVector& id) {
  int kind = TitleFrame;
  while (kind < FrameKinds && !(id == FrameIds[kind])) ++kind;
  return static_cast<FrameKind>(kind);
}

/// The library's frame factory, but a frame no record reads (a picture, a
/// player's private data...) is kept as raw bytes instead of being parsed:
/// the library does that for every frame it has no use for either.
class RecordFrameFactory : public TagLib::ID3v2::FrameFactory {
  // The library keeps the frame header's class to itself and its factory;
  // its type is taken from the hook that hands it over.
  template <typename Hook> struct HeaderOf;
  template <typename Header> struct HeaderOf<bool (FrameFactory::*)(Header) const> { using Type = Header; };
  using FrameHeader = HeaderOf<decltype(&RecordFrameFactory::updateFrame)>::Type;

 public:
  /// The id the library gives the frame whose header is bytes, after its
  /// renaming of old frames; a 2.3 id ending in a zero byte is read as a
  /// 2.2 one first, as the library does for one tagger's tags.
  TagLib::ByteVector Renamed(const TagLib::ByteVector& bytes, unsigned version) const {
    std::remove_pointer_t<FrameHeader> header(bytes, version);
    const TagLib::ByteVector id = header.frameID();
    if (version == 3 && id.size() == 4 && id[3] == '\0') {
      header.setFrameID(id.mid(0, 3));
      header.setVersion(2);
    }
    FrameFactory::updateFrame(&header);
    return header.frameID();
  }

 protected:
  bool updateFrame(FrameHeader header) const override {
    // The library first renames old frames (2.2's "TT2", 2.3's "TYER"...).
    if (!FrameFactory::updateFrame(header)) return false;
    return Text_Kind(Kind_OfId(header->frameID()));
  }
};

const RecordFrameFactory Factory;

/// The kind of frame the library made, by its id as the library renamed it.
FrameKind Kind_Of(const TagLib::ID3v2::Frame& frame) {
  const int kind = Kind_OfId(frame.frameID());
  // A comment with no description is the comment proper; others (players'
  // loudness notes and the like) only stand in when there is none, and so
  // does one the library could not read (encrypted), whose description is
  // unknown.
  const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(&frame);
  if (kind == CommentFrame && !(comment && comment->description().isEmpty())) return DescribedCommentFrame;
  return static_cast<FrameKind>(kind);
}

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

/// The first value of a genre frame that is not empty, as a name.
std::u16string Genre_Of(const TagLib::ID3v2::Frame& tcon) {
  const auto* frame = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(&tcon);
  if (!frame) return {};
  for (const TagLib::String& value : frame->fieldList())
    if (!value.isEmpty()) return Genre_Text(Text_Of(value));
  return {};
}

}  // namespace

bool Parse_Frame(const TagLib::ByteVector& rest, const TagLib::ID3v2::Header& tag, FrameYield& frame) {
  const std::unique_ptr<TagLib::ID3v2::Frame> parsed(Factory.createFrame(rest, &tag));
  if (!parsed || parsed->size() <= 0) return false;
  frame.Bytes = parsed->size() + (tag.majorVersion() < 3 ? 6 : 10);
  frame.Kind = Kind_Of(*parsed);
  // The library takes an encoding byte of 4 or more for some UTF-16 and
  // makes letters of whatever bytes follow: such a text cannot be read. The
  // byte is taken from the frame, as the library keeps it in an enumeration
  // that has no such value.
  const bool text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(parsed.get()) ||
                    dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(parsed.get());
  const unsigned at = tag.majorVersion() < 3 ? 6 : 10;
  const bool named_encoding = !text || rest.size() <= at || static_cast<uint8_t>(rest[at]) <= TagLib::String::UTF8;
  frame.Latin1 = text && rest.size() > at && static_cast<uint8_t>(rest[at]) == TagLib::String::Latin1;
  frame.Text = frame.Kind == FrameKinds || !named_encoding ? std::u16string()
               : frame.Kind == GenreFrame                 ? Genre_Of(*parsed)
                                                          : Text_Of(parsed->toString());
  return true;
}

FrameKind Kind_OfHeader(const uint8_t* header, int version) {
  const unsigned size = version < 3 ? 6 : 10;
  const TagLib::ByteVector bytes(reinterpret_cast<const char*>(header), size);
  const TagLib::ByteVector id = Factory.Renamed(bytes, static_cast<unsigned>(version));
  // 2.2's picture is not renamed: the library makes an APIC of it itself.
  if (id == "PIC") return PictureFrame;
  // An encrypted frame is not renamed: its own id may name a record frame.
  const FrameKind renamed = Kind_OfId(id);
  const FrameKind kind = renamed != FrameKinds ? renamed : Kind_OfId(bytes.mid(0, version < 3 ? 3 : 4));
  return kind == CommentFrame ? DescribedCommentFrame : kind;
}
