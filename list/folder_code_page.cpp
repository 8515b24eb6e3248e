#include "list/folder_code_page.h"

#include <algorithm>

#include "list/probe_options.h"
#include "list/probe_tag.h"
#include "platform/code_page_detect.h"

namespace {

constexpr TagField Id3v1Texts[] = {Title, Artist, Album, Comment};

/// Adds text, one of a file's, to texts; eight_bit says whether any of the
/// file's texts so far holds a byte above ASCII.
void Add_Text(FolderTexts& texts, std::string_view text, bool& eight_bit) {
  if (text.empty()) return;
  texts.Texts.push_back(text);
  eight_bit = eight_bit || std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
}

/// The texts of a raw ID3v1 tag, each up to its first zero byte and without
/// the spaces that fill it: what follows a zero byte is what an older text
/// left there, and an ID3v1.1 comment ends in one.
void Gather_Id3v1(const uint8_t* tag, FolderTexts& texts, bool& eight_bit) {
  if (!Has_TagId(tag)) return;
  for (const TagField& field : Id3v1Texts) {
    std::string_view text(reinterpret_cast<const char*>(tag + field.Offset), field.Width);
    text = text.substr(0, text.find('\0'));
    while (text.ends_with(' ')) text.remove_suffix(1);
    Add_Text(texts, text, eight_bit);
  }
}

/// Calls take with every text of tag and the bit that marks it eight-bit.
template <typename Tag, typename Take>
void For_EachText(Tag& tag, Take take) {
  take(tag.Title, TitleBit), take(tag.Artist, ArtistBit), take(tag.Album, AlbumBit), take(tag.Year, YearBit);
  take(tag.Comment, CommentBit), take(tag.Track, TrackBit), take(tag.Genre, GenreBit);
  take(tag.AlbumArtist, AlbumArtistBit), take(tag.Disc, DiscBit), take(tag.Composer, ComposerBit);
}

void Gather_EightBit(const TagTexts& tag, FolderTexts& texts, bool& eight_bit) {
  For_EachText(tag, [&](const std::u16string& text, uint16_t bit) {
    if (!(tag.EightBit & bit)) return;
    texts.Held.emplace_back(text.begin(), text.end());  // each character is one byte
    Add_Text(texts, texts.Held.back(), eight_bit);
  });
}

/// What the probe of slot keeps of its file's eight-bit texts: the raw tail
/// of a probe without options, else what waits in its yield. They count
/// only where one of them holds a byte above ASCII: the detector reads a
/// bounded start of the texts, which the tags of ASCII alone would crowd.
void Gather_Slot(const ProbeSlot& slot, FolderTexts& texts) {
  if (slot.Outcome != ProbeOutcome::Tagged && slot.Outcome != ProbeOutcome::Untagged) return;
  const OptionProbe* probe = static_cast<const OptionProbe*>(slot.Context);
  const size_t before = texts.Texts.size();
  bool eight_bit = false;
  if (!probe) Gather_Id3v1(slot.Tail, texts, eight_bit);
  else if (!probe->Yield.Pending) return;
  else if (probe->Yield.Row.Tag.Version != NoTag) Gather_EightBit(probe->Yield.Row.Tag, texts, eight_bit);
  else Gather_Id3v1(probe->Yield.Image.data(), texts, eight_bit);
  if (!eight_bit) texts.Texts.resize(before);
  texts.EightBit = texts.EightBit || eight_bit;
}

/// The text in page of bytes, the stand-in of each stray byte a space.
std::u16string Decoded(const CodePage& page, const uint8_t* bytes, size_t count) {
  std::u16string text = Ansi_Decode(page, bytes, count);
  const std::bitset<0x10000>& strays = Ansi_StrayChars(page);
  if (strays.any()) std::replace_if(text.begin(), text.end(), [&](char16_t c) { return strays.test(c); }, u' ');
  return text;
}

bool Ascii_Only(const TagImage& raw) {
  return std::none_of(raw.begin() + Title.Offset, raw.begin() + Tail.Offset, [](uint8_t b) { return b & 0x80; });
}

}  // namespace

int Folder_CodePage(const ProbeSlot* slots, size_t count, int fallback, FolderTexts& scratch) {
  scratch.Texts.clear();
  scratch.Held.clear();
  scratch.EightBit = false;
  for (size_t i = 0; i < count; ++i) Gather_Slot(slots[i], scratch);
  if (!scratch.EightBit) return 0;
  const int detected = Detect_CodePage(scratch.Texts);
  return detected != 0 ? detected : fallback;
}

const CodePage& Cached_CodePage(CodePageCache& cache, int cp, const CodePage& fallback) {
  for (const auto& [number, page] : cache)
    if (number == cp) return page;
  CodePage page;
  if (!Open_CodePage(cp, page)) return fallback;
  return cache.emplace_back(cp, std::move(page)).second;
}

TagImage Utf8_Id3v1Image(const TagImage& raw, const CodePage& page) {
  // ASCII reads the same in every page, the one the list is written with
  // among them, and keeps the few bytes of a record in a page.
  if (Ascii_Only(raw)) return raw;
  // Each field whole, its zero bytes included: the list shows and sorts a
  // field of a UTF-8 image as it does the same field read in a page.
  TagTexts texts;
  const auto field_text = [&](TagField field) { return Decoded(page, raw.data() + field.Offset, field.Width); };
  texts.Title = field_text(Title);
  texts.Artist = field_text(Artist);
  texts.Album = field_text(Album);
  texts.Year = field_text(Year);
  texts.Comment = field_text(Comment);
  TagImage image = Id3v2_Image(texts, page, True);
  image[Tail.Offset] = raw[Tail.Offset];  // the genre
  return image;
}

bool Reads_InEveryPage(const TagTexts& tag, const TagImage& raw) {
  if (tag.Version == NoTag) return Ascii_Only(raw);
  bool ascii = true;
  For_EachText(tag, [&](const std::u16string& text, uint16_t bit) {
    ascii = ascii && (!(tag.EightBit & bit) || std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; }));
  });
  return ascii;
}

void Decode_EightBit(TagTexts& tag, const CodePage& page) {
  For_EachText(tag, [&](std::u16string& text, uint16_t bit) {
    if (!(tag.EightBit & bit)) return;
    const std::string bytes(text.begin(), text.end());
    text = Decoded(page, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  });
}
