#include "platform/code_page_detect.h"

#include <iconv.h>
#include <strings.h>
#include <uchardet/uchardet.h>

#include <bitset>
#include <memory>
#include <string>
#include <unordered_set>

namespace {

/// What the detector may name, and the page the program reads it in.
struct CharsetPage {
  const char* Charset;  ///< the detector's name of it
  int CodePage;
  /// The single-byte set whose reading of the bytes is weighed against the
  /// page's own before the page is taken: the answer itself when it is not
  /// the Windows page, the ISO twin when it is; null to take the page as it
  /// is (the double-byte pages are supersets of what the detector names).
  const char* Rival;
};

// A set the detector names that is missing here (EUC-JP, ISO-8859-3,
// VISCII, UTF-8...) has no page of the program's, and the answer is 0.
const CharsetPage CharsetPages[] = {
    {"WINDOWS-1250", 1250, "ISO-8859-2"}, {"ISO-8859-2", 1250, "ISO-8859-2"},
    {"ISO-8859-16", 1250, "ISO-8859-16"},
    {"WINDOWS-1251", 1251, nullptr},      {"ISO-8859-5", 1251, "ISO-8859-5"},
    {"KOI8-R", 1251, "KOI8-R"},           {"IBM866", 1251, "IBM866"},
    {"MAC-CYRILLIC", 1251, "MAC-CYRILLIC"},
    {"WINDOWS-1252", 1252, "ISO-8859-1"}, {"ISO-8859-1", 1252, "ISO-8859-1"},
    {"ISO-8859-15", 1252, "ISO-8859-15"},
    {"WINDOWS-1253", 1253, "ISO-8859-7"}, {"ISO-8859-7", 1253, "ISO-8859-7"},
    {"WINDOWS-1254", 1254, "ISO-8859-9"}, {"ISO-8859-9", 1254, "ISO-8859-9"},
    {"WINDOWS-1255", 1255, "ISO-8859-8"}, {"ISO-8859-8", 1255, "ISO-8859-8"},
    {"WINDOWS-1256", 1256, "ISO-8859-6"}, {"ISO-8859-6", 1256, "ISO-8859-6"},
    {"WINDOWS-1257", 1257, "ISO-8859-13"}, {"ISO-8859-13", 1257, "ISO-8859-13"},
    {"ISO-8859-4", 1257, "ISO-8859-4"},
    {"WINDOWS-1258", 1258, nullptr},
    {"TIS-620", 874, "TIS-620"},          {"ISO-8859-11", 874, "ISO-8859-11"},
    {"SHIFT_JIS", 932, nullptr},
    {"GB18030", 936, nullptr},            {"GB2312", 936, nullptr},   {"EUC-CN", 936, nullptr},
    {"UHC", 949, nullptr},                {"EUC-KR", 949, nullptr},
    {"BIG5", 950, nullptr},
};

const CharsetPage* Page_Of(const char* charset) {
  for (const CharsetPage& row : CharsetPages)
    if (strcasecmp(row.Charset, charset) == 0) return &row;
  return nullptr;
}

/// How plausible a byte's character is in a title: a control or a byte the
/// set leaves undefined is not, a sign or punctuation mark may be, a letter is.
enum class Plausibility { None, Sign, Letter };

Plausibility Plausibility_Of(bool defined, char32_t c) {
  if (!defined || c < 0x20 || (c >= 0x7F && c <= 0x9F)) return Plausibility::None;
  const bool sign = (c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7 ||
                    (c >= 0x2B0 && c <= 0x2FF) ||    // spacing accents: ˇ ˘ ˙ ˛
                    c == 0x384 || c == 0x385 ||      // Greek tonos alone
                    (c >= 0x2000 && c <= 0x2BFF);    // punctuation, currency, ™, box drawing
  return sign ? Plausibility::Sign : Plausibility::Letter;
}

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

Converter Open_Decoder(const char* charset) {
  const iconv_t cd = iconv_open("UTF-32LE", charset);
  return Converter(cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd);
}

struct ByteReading {
  char32_t Char;  ///< 0 where the set leaves the byte undefined
  Plausibility Kind;
};

/// Byte b read alone in a single-byte set.
ByteReading Read_Byte(const Converter& cd, unsigned char b) {
  char32_t c = 0;
  char* in = reinterpret_cast<char*>(&b);
  size_t in_left = 1;
  char* to = reinterpret_cast<char*>(&c);
  size_t to_left = sizeof c;
  iconv_t handle = static_cast<iconv_t>(cd.get());
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  bool defined = iconv(handle, &in, &in_left, &to, &to_left) != static_cast<size_t>(-1);
  iconv(handle, nullptr, nullptr, &to, &to_left);  // a letter held back for a combining mark
  defined = defined && to_left == 0;
  return {defined ? c : 0, Plausibility_Of(defined, c)};
}

/// Whether the bytes are the page's, when the detector named either the page
/// or its rival: each high byte that the two read differently votes for the
/// one that reads it as the likelier character in a title (a letter before a
/// sign, a sign before a control). The detector weighs letter statistics and
/// can miss the one byte that tells the two apart, Ά at 0xA2 in Greek 1253,
/// where ISO-8859-7 has a quote. Where the votes tie, the detector's answer
/// stands, and an answer of the rival still gives the page when no byte reads
/// differently: then the page decodes the bytes as the rival would.
bool Bytes_AreThePage(const CharsetPage& row, const char* answer, const std::bitset<256>& present) {
  const std::string page_name = "CP" + std::to_string(row.CodePage);
  const Converter page = Open_Decoder(page_name.c_str());
  const Converter rival = Open_Decoder(row.Rival);
  if (!page) return false;
  if (!rival) return strcasecmp(answer, row.Rival) != 0;
  int page_votes = 0, rival_votes = 0, differing = 0;
  for (int b = 0x80; b < 256; ++b) {
    if (!present.test(b)) continue;
    const ByteReading as_page = Read_Byte(page, static_cast<unsigned char>(b));
    const ByteReading as_rival = Read_Byte(rival, static_cast<unsigned char>(b));
    page_votes += as_page.Kind > as_rival.Kind;
    rival_votes += as_rival.Kind > as_page.Kind;
    differing += as_page.Char != as_rival.Char;
  }
  if (page_votes != rival_votes) return page_votes > rival_votes;
  return strcasecmp(answer, row.Rival) != 0 || differing == 0;
}

/// The most text fed to the detector. Two tracks' titles, artist and album
/// tell every language the tests hold; the detector takes about half a
/// microsecond a byte for Cyrillic, so this bounds a folder of hundreds of
/// tracks to about a millisecond.
constexpr size_t MostFed = 2048;

}  // namespace

int Detect_CodePage(const std::vector<std::string_view>& texts) {
  // Each distinct text once: the artist and album that every track repeats
  // would otherwise outweigh the titles, and cost time.
  std::unordered_set<std::string_view> seen;
  std::string joined;
  std::bitset<256> present;
  for (std::string_view text : texts) {
    if (joined.size() >= MostFed) break;
    if (text.empty() || !seen.insert(text).second) continue;
    joined.append(text);
    joined += '\n';  // so that no word runs across two texts
    for (char c : text) present.set(static_cast<unsigned char>(c));
  }
  bool eight_bit = false;
  for (int b = 0x80; b < 256 && !eight_bit; ++b) eight_bit = present.test(b);
  if (!eight_bit) return 0;

  const std::unique_ptr<uchardet, void (*)(uchardet_t)> detector(uchardet_new(), uchardet_delete);
  if (!detector) return 0;
  uchardet_handle_data(detector.get(), joined.data(), joined.size());
  uchardet_data_end(detector.get());
  // "ASCII" for eight-bit text means the detector could not tell.
  const char* answer = uchardet_get_charset(detector.get());
  const CharsetPage* row = answer ? Page_Of(answer) : nullptr;
  if (!row) return 0;
  if (row->Rival && !Bytes_AreThePage(*row, answer, present)) return 0;
  return row->CodePage;
}
