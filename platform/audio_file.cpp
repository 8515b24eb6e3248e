#include "platform/audio_file.h"

#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mpcfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "platform/descriptor_stream.h"
#include "platform/file_search.h"
#include "platform/taglib_text.h"

namespace {

/// The readers of these formats give the same properties in their fast and
/// their average style, reading the same bytes (checked on every fixture of
/// the tests): the fast one says what is wanted.
constexpr auto Style = TagLib::AudioProperties::Fast;

enum class Reader : uint8_t { Flac, Ogg, Mp4, Asf, Wav, Aiff, Ape, WavPack, Musepack };

/// Each extension as a folder search's pattern, with the reader of its files.
struct Extension {
  std::string_view Pattern;
  Reader Kind;
};

constexpr Extension Extensions[] = {
    {"*.flac", Reader::Flac}, {"*.ogg", Reader::Ogg},      {"*.oga", Reader::Ogg},      {"*.opus", Reader::Ogg},
    {"*.spx", Reader::Ogg},   {"*.m4a", Reader::Mp4},      {"*.m4b", Reader::Mp4},      {"*.wma", Reader::Asf},
    {"*.wav", Reader::Wav},   {"*.aif", Reader::Aiff},     {"*.aiff", Reader::Aiff},    {"*.ape", Reader::Ape},
    {"*.wv", Reader::WavPack}, {"*.mpc", Reader::Musepack},
};

const Extension* Extension_Of(std::string_view name) {
  for (const Extension& e : Extensions)
    if (Name_Matches(name, e.Pattern)) return &e;
  return nullptr;
}

/// The codec of an Ogg stream, by the signature of the first packet on its
/// first page; Unknown when the file does not begin with such a page.
AudioFormat Ogg_Codec(DescriptorStream& stream) {
  // The page header (27 bytes), its table of up to 255 segment sizes, then
  // the packet's first bytes.
  const TagLib::ByteVector page = stream.readBlock(27 + 255 + 8);
  stream.seek(0);
  if (page.size() < 27 || !page.startsWith("OggS")) return AudioFormat::Unknown;
  const unsigned packet = 27 + static_cast<uint8_t>(page[26]);
  if (page.containsAt("\x01vorbis", packet)) return AudioFormat::OggVorbis;
  if (page.containsAt("OpusHead", packet)) return AudioFormat::Opus;
  if (page.containsAt("Speex   ", packet)) return AudioFormat::Speex;
  if (page.containsAt("\x7f" "FLAC", packet) || page.containsAt("fLaC", packet)) return AudioFormat::Flac;
  return AudioFormat::Unknown;
}

/// The tag's own map of named texts: in the library's 1.x series the base
/// class's properties() is not virtual and knows only the common fields.
template <class Kind>
TagLib::PropertyMap Named_Texts(const TagLib::Tag& tag) {
  return static_cast<const Kind&>(tag).properties();
}

/// One of a file's tags, in the order the texts are taken from.
struct TagChoice {
  TagLib::Tag* Tag = nullptr;
  TagVersion Version = NoTag;
  TagLib::PropertyMap (*NamedTexts)(const TagLib::Tag&) = nullptr;
};

template <class Kind>
TagChoice Choice(Kind* tag, TagVersion version) {
  return {tag, version, Named_Texts<Kind>};
}

/// What the reader of one format made of a file.
struct Opened {
  std::unique_ptr<TagLib::File> File;
  std::array<TagChoice, 3> Tags{};  ///< the first with text wins
  bool Cover = false;
  BitrateMode Mode = BitrateMode::Unknown;
  bool Sound = true;  ///< whether the file's audio properties are to be believed
};

TagChoice Id3v2_Choice(TagLib::ID3v2::Tag* tag) {
  if (!tag) return {};
  const unsigned major = tag->header()->majorVersion();
  return Choice(tag, major == 2 ? TagV2_2 : major == 3 ? TagV2_3 : TagV2_4);
}

TagChoice Id3v1_Choice(TagLib::ID3v1::Tag* tag) {
  if (!tag) return {};
  return Choice(tag, tag->track() != 0 ? TagV1_1 : TagV1);
}

bool Id3v2_Cover(const TagLib::ID3v2::Tag* tag) { return tag && tag->frameListMap().contains("APIC"); }

bool Xiph_Cover(TagLib::Ogg::XiphComment* tag) {
  return tag && (!tag->pictureList().isEmpty() || tag->contains("COVERART"));
}

/// An APE tag's cover: a binary item named "Cover Art (...)".
bool Ape_Cover(const TagLib::APE::Tag* tag) {
  if (!tag) return false;
  for (const auto& [key, item] : tag->itemListMap())
    if (item.type() == TagLib::APE::Item::Binary && key.upper().startsWith("COVER ART")) return true;
  return false;
}

/// The mode a Vorbis stream's header states: constant when its lower and
/// upper bounds are its nominal rate, else variable, as Vorbis is by design.
BitrateMode Vorbis_Mode(const TagLib::Vorbis::Properties* p) {
  if (!p) return BitrateMode::Unknown;
  const int nominal = p->bitrateNominal();
  return nominal > 0 && p->bitrateMinimum() == nominal && p->bitrateMaximum() == nominal ? BitrateMode::Constant
                                                                                           : BitrateMode::Variable;
}

/// Uncompressed samples come at a constant rate: integer and float PCM.
BitrateMode Wav_Mode(const TagLib::RIFF::WAV::Properties* p) {
  return p && (p->format() == 1 || p->format() == 3) ? BitrateMode::Constant : BitrateMode::Unknown;
}

BitrateMode Aiff_Mode(const TagLib::RIFF::AIFF::Properties* p) {
  if (!p) return BitrateMode::Unknown;
  const TagLib::ByteVector type = p->compressionType();
  return !p->isAiffC() || type == "NONE" || type == "sowt" ? BitrateMode::Constant : BitrateMode::Unknown;
}

/// Opens a file whose reader takes (stream, read properties, style).
template <class File>
std::unique_ptr<File> Open(DescriptorStream& stream) {
  return std::make_unique<File>(&stream, true, Style);
}

template <class File>
Opened Open_Xiph(DescriptorStream& stream) {
  auto file = Open<File>(stream);
  TagLib::Ogg::XiphComment* tag = file->tag();
  return {std::move(file), {Choice(tag, TagXiph)}, Xiph_Cover(tag)};
}

/// The APE tag, then the ID3v1 tag: APE, WavPack and Musepack files.
template <class File>
Opened Open_ApeTagged(DescriptorStream& stream) {
  auto file = Open<File>(stream);
  const TagChoice ape = Choice(file->APETag(false), TagApe);
  const TagChoice id3v1 = Id3v1_Choice(file->ID3v1Tag(false));
  const bool cover = Ape_Cover(file->APETag(false));
  return {std::move(file), {ape, id3v1}, cover};
}

/// Musepack's stream versions 7 and 8 begin with a signature; the reader
/// takes any other bytes for the header of a version before (4 to 6, which
/// have none), whose properties are then noise. Only 7 and 8 are believed:
/// noise passes for one of them in 2 headers of 1024.
Opened Open_Musepack(DescriptorStream& stream) {
  Opened opened = Open_ApeTagged<TagLib::MPC::File>(stream);
  const auto* p = static_cast<TagLib::MPC::File&>(*opened.File).audioProperties();
  opened.Sound = p && (p->mpcVersion() == 7 || p->mpcVersion() == 8);
  return opened;
}

Opened Open_Flac(DescriptorStream& stream) {
  auto file = std::make_unique<TagLib::FLAC::File>(&stream, nullptr, true, Style);
  TagLib::Ogg::XiphComment* xiph = file->xiphComment(false);
  TagLib::ID3v2::Tag* id3v2 = file->ID3v2Tag(false);
  const bool cover = !file->pictureList().isEmpty() || Xiph_Cover(xiph) || Id3v2_Cover(id3v2);
  const std::array<TagChoice, 3> tags{Choice(xiph, TagXiph), Id3v2_Choice(id3v2), Id3v1_Choice(file->ID3v1Tag(false))};
  return {std::move(file), tags, cover};
}

Opened Open_Mp4(DescriptorStream& stream) {
  auto file = Open<TagLib::MP4::File>(stream);
  TagLib::MP4::Tag* tag = file->hasMP4Tag() ? file->tag() : nullptr;
  return {std::move(file), {Choice(tag, TagMp4)}, tag && tag->contains("covr")};
}

Opened Open_Asf(DescriptorStream& stream) {
  auto file = Open<TagLib::ASF::File>(stream);
  TagLib::ASF::Tag* tag = file->tag();
  return {std::move(file), {Choice(tag, TagAsf)}, tag && tag->contains("WM/Picture")};
}

Opened Open_Wav(DescriptorStream& stream) {
  auto file = Open<TagLib::RIFF::WAV::File>(stream);
  TagLib::ID3v2::Tag* id3v2 = file->hasID3v2Tag() ? file->ID3v2Tag() : nullptr;
  TagLib::RIFF::Info::Tag* info = file->hasInfoTag() ? file->InfoTag() : nullptr;
  const BitrateMode mode = Wav_Mode(file->audioProperties());
  return {std::move(file), {Id3v2_Choice(id3v2), Choice(info, TagRiffInfo)}, Id3v2_Cover(id3v2), mode};
}

Opened Open_Aiff(DescriptorStream& stream) {
  auto file = Open<TagLib::RIFF::AIFF::File>(stream);
  TagLib::ID3v2::Tag* id3v2 = file->hasID3v2Tag() ? file->tag() : nullptr;
  const BitrateMode mode = Aiff_Mode(file->audioProperties());
  return {std::move(file), {Id3v2_Choice(id3v2)}, Id3v2_Cover(id3v2), mode};
}

Opened Open_Ogg(DescriptorStream& stream, AudioFormat codec) {
  switch (codec) {
    case AudioFormat::OggVorbis: {
      Opened opened = Open_Xiph<TagLib::Ogg::Vorbis::File>(stream);
      opened.Mode = Vorbis_Mode(static_cast<TagLib::Ogg::Vorbis::File&>(*opened.File).audioProperties());
      return opened;
    }
    case AudioFormat::Opus: return Open_Xiph<TagLib::Ogg::Opus::File>(stream);
    case AudioFormat::Speex: return Open_Xiph<TagLib::Ogg::Speex::File>(stream);
    default: return Open_Xiph<TagLib::Ogg::FLAC::File>(stream);
  }
}

/// The file read by the reader its extension (and for Ogg its first page)
/// picks; no file when neither names one read here.
Opened Open_File(DescriptorStream& stream, Reader reader, AudioFormat& format) {
  switch (reader) {
    case Reader::Flac: format = AudioFormat::Flac; return Open_Flac(stream);
    case Reader::Ogg:
      format = Ogg_Codec(stream);
      if (format == AudioFormat::Unknown) return {};
      return Open_Ogg(stream, format);
    case Reader::Mp4: format = AudioFormat::Mp4; return Open_Mp4(stream);
    case Reader::Asf: format = AudioFormat::Wma; return Open_Asf(stream);
    case Reader::Wav: format = AudioFormat::Wav; return Open_Wav(stream);
    case Reader::Aiff: format = AudioFormat::Aiff; return Open_Aiff(stream);
    case Reader::Ape: format = AudioFormat::Ape; return Open_ApeTagged<TagLib::APE::File>(stream);
    case Reader::WavPack: format = AudioFormat::WavPack; return Open_ApeTagged<TagLib::WavPack::File>(stream);
    case Reader::Musepack: format = AudioFormat::Musepack; return Open_Musepack(stream);
  }
  return {};
}

std::u16string Number_Text(unsigned n) {
  if (n == 0) return {};
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

/// The leading number of a text such as "1/2"; empty when there is none.
std::u16string Leading_Number(const TagLib::String& text) {
  unsigned n = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9' || n > 100000000) break;
    n = n * 10 + static_cast<unsigned>(c - L'0');
  }
  return Number_Text(n);
}

TagLib::String First_Value(const TagLib::PropertyMap& map, const char* key) {
  const auto found = map.find(key);
  return found == map.end() || found->second.isEmpty() ? TagLib::String() : found->second.front();
}

/// The texts of tag; false when it holds none.
bool Take_Texts(const TagChoice& choice, TagTexts& tag) {
  const TagLib::Tag& from = *choice.Tag;
  tag.Title = Text_Of(from.title());
  tag.Artist = Text_Of(from.artist());
  tag.Album = Text_Of(from.album());
  tag.Year = Number_Text(from.year());
  tag.Comment = Text_Of(from.comment());
  tag.Track = Number_Text(from.track());
  tag.Genre = Text_Of(from.genre());
  const TagLib::PropertyMap more = choice.NamedTexts(from);
  tag.AlbumArtist = Text_Of(First_Value(more, "ALBUMARTIST"));
  tag.Disc = Leading_Number(First_Value(more, "DISCNUMBER"));
  tag.Composer = Text_Of(First_Value(more, "COMPOSER"));
  return !(tag.Title.empty() && tag.Artist.empty() && tag.Album.empty() && tag.Year.empty() &&
           tag.Comment.empty() && tag.Track.empty() && tag.Genre.empty() && tag.AlbumArtist.empty() &&
           tag.Disc.empty() && tag.Composer.empty());
}

void Clear_Texts(TagTexts& tag) {
  tag = TagTexts{};
  tag.Version = NoTag;
}

void Take_Properties(const TagLib::AudioProperties* from, AudioProperties& properties) {
  if (!from) return;
  const int ms = from->lengthInMilliseconds();
  properties.DurationMs = ms > 0 ? ms : -1;
  properties.Bitrate = std::max(from->bitrate(), 0);
  properties.SampleRate = std::max(from->sampleRate(), 0);
  properties.Channels = std::max(from->channels(), 0);
}

}  // namespace

bool Is_AudioFileName(std::string_view name) { return Extension_Of(name) != nullptr; }

bool Read_AudioFile(int fd, int64_t length, std::string_view name, TagTexts& tag, AudioProperties& properties,
                    std::string& reason) {
  int64_t bytes_read = 0;
  return Read_AudioFile(fd, length, name, tag, properties, bytes_read, reason);
}

bool Read_AudioFile(int fd, int64_t length, std::string_view name, TagTexts& tag, AudioProperties& properties,
                    int64_t& bytes_read, std::string& reason) {
  Clear_Texts(tag);
  bytes_read = 0;
  properties = AudioProperties{};
  const Extension* extension = Extension_Of(name);
  if (!extension) return true;
  const std::string file_name(name);
  DescriptorStream stream(fd, length, file_name.c_str(), AudioFileReadCap);
  Opened opened = Open_File(stream, extension->Kind, properties.Format);
  bytes_read = stream.Read();
  if (stream.Error() != 0) {
    reason = std::strerror(stream.Error());
    return false;
  }
  if (!opened.File || !opened.File->isValid()) return true;
  for (const TagChoice& choice : opened.Tags) {
    if (choice.Tag && Take_Texts(choice, tag)) {
      tag.Version = choice.Version;
      break;
    }
  }
  if (tag.Version == NoTag) Clear_Texts(tag);
  tag.Cover = opened.Cover;
  if (opened.Sound) {
    properties.Mode = opened.Mode;
    Take_Properties(opened.File->audioProperties(), properties);
  }
  return true;
}
