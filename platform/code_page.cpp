#include "platform/code_page.h"

#include <errno.h>
#include <iconv.h>

#include <array>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/utf16.h"

namespace {

struct LanguagePage {
  const char* Language;  ///< "ja", or "zh_TW" where the region decides
  int CodePage;
};

// Regional entries come first: "zh_TW" must win over a plain "zh".
const LanguagePage LanguagePages[] = {
    {"zh_CN", 936}, {"zh_SG", 936}, {"zh_TW", 950}, {"zh_HK", 950},
    {"ja", 932},    {"ko", 949},
    {"ru", 1251},   {"uk", 1251},   {"be", 1251},   {"bg", 1251},   {"sr", 1251}, {"mk", 1251},
    {"pl", 1250},   {"cs", 1250},   {"sk", 1250},   {"hu", 1250},   {"hr", 1250}, {"sl", 1250},
    {"ro", 1250},   {"sq", 1250},   {"bs", 1250},
    {"el", 1253},   {"tr", 1254},   {"az", 1254},   {"he", 1255},
    {"ar", 1256},   {"fa", 1256},   {"ur", 1256},
    {"et", 1257},   {"lv", 1257},   {"lt", 1257},
    {"vi", 1258},   {"th", 874},
};

constexpr int Unrepresentable = -1;
constexpr char16_t StandInBase = 0xDC00;
const iconv_t NoIconv = reinterpret_cast<iconv_t>(-1);

bool Is_DoubleByte(int cp) { return cp == 932 || cp == 936 || cp == 949 || cp == 950; }

std::string Iconv_Name(int cp) { return "CP" + std::to_string(cp); }

iconv_t Cd(const IconvHandle& handle) { return static_cast<iconv_t>(handle.Cd); }

}  // namespace

/// What a code page is, worked out once when it is opened and never changed
/// after: shared by every copy, on any thread.
struct CodePageTables {
  int Number = 0;
  bool SingleByte = true;
  std::array<char16_t, 256> ByteChars{};  ///< each byte decoded alone
  std::bitset<256> LeadBytes;             ///< double-byte pages: bytes that begin a pair
  std::vector<int16_t> CharBytes;         ///< single-byte pages: char -> byte
  std::bitset<0x10000> StrayChars;        ///< double-byte pages: stand-ins of stray bytes
};

namespace {

/// The character a byte stands for when the code page does not define it
/// (alone, or as a lead byte without a valid second byte). In a single-byte
/// page: the character of the same value. The double-byte pages have pairs
/// for characters such as "é" and "÷", so a stray byte there stands for a lone
/// surrogate, which no real character is.
char16_t Undefined_Char(const CodePageTables& tables, uint8_t b) {
  return static_cast<char16_t>(!tables.SingleByte && b >= 0x80 ? StandInBase + b : b);
}

/// The byte a double-byte page's stand-in is written back as: the byte
/// itself, except a lead byte, which would swallow the byte after it.
int StandIn_Byte(const CodePageTables& tables, char16_t c) {
  if (c < StandInBase + 0x80 || c > StandInBase + 0xFF) return Unrepresentable;
  const uint8_t b = static_cast<uint8_t>(c - StandInBase);
  return tables.LeadBytes.test(b) ? Unrepresentable : b;
}

/// Decodes with iconv; a byte it rejects stands for Undefined_Char.
std::u16string Iconv_Decode(const CodePageTables& tables, iconv_t cd, const uint8_t* bytes, size_t count) {
  std::u16string out(count, u'\0');
  char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
  size_t in_left = count;
  char* to = reinterpret_cast<char*>(out.data());
  size_t to_left = out.size() * sizeof(char16_t);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (in_left > 0) {
    if (iconv(cd, &in, &in_left, &to, &to_left) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) break;  // cannot happen: a byte never gives two characters
    const char16_t c = Undefined_Char(tables, static_cast<uint8_t>(*in));
    std::memcpy(to, &c, sizeof c);
    to += sizeof c;
    to_left -= sizeof c;
    ++in;
    --in_left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Some pages hold a letter back until they know no combining mark follows.
  iconv(cd, nullptr, nullptr, &to, &to_left);
  out.resize(out.size() - to_left / sizeof(char16_t));
  return out;
}

/// The character of byte b alone; false when the code page does not define
/// it, with lead set when b begins a pair.
bool Decode_Byte(iconv_t cd, uint8_t b, char16_t& c, bool& lead) {
  char* in = reinterpret_cast<char*>(&b);
  size_t in_left = 1;
  char* to = reinterpret_cast<char*>(&c);
  size_t to_left = sizeof c;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  lead = false;
  if (iconv(cd, &in, &in_left, &to, &to_left) == static_cast<size_t>(-1)) {
    lead = errno == EINVAL;  // an incomplete character, not an illegal one
    return false;
  }
  iconv(cd, nullptr, nullptr, &to, &to_left);  // the letter a page may hold back
  return to_left == 0;
}

void Iconv_EncodeTo(const CodePageTables& tables, iconv_t cd, std::u16string_view text, std::string& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  size_t i = 0;
  char buffer[512];
  while (i < text.size()) {
    // Convert up to the next character the code page rejects, then write "?" for it.
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data() + i));
    size_t in_left = (text.size() - i) * sizeof(char16_t);
    char* to = buffer;
    size_t to_left = sizeof buffer;
    const size_t r = iconv(cd, &in, &in_left, &to, &to_left);
    const int err = errno;
    out.append(buffer, to - buffer);
    i = text.size() - in_left / sizeof(char16_t);
    if (r != static_cast<size_t>(-1) || err == E2BIG) continue;
    const int b = StandIn_Byte(tables, text[i]);
    out += b == Unrepresentable ? '?' : static_cast<char>(b);
    i += Char_Units(text, i);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
}

/// A byte that a tag of a double-byte page holds only as a stray byte.
bool Is_StrayByte(const CodePageTables& tables, uint8_t b) {
  return tables.LeadBytes.test(b) || (b >= 0x80 && b <= 0x9F) || b >= 0xE0;
}

/// Each byte alone, decoded through iconv once; the tables serve every later
/// call. Table decoding also keeps iconv from composing base letters with the
/// combining marks of some pages, which would change field widths.
std::shared_ptr<const CodePageTables> Make_Tables(int cp, iconv_t to) {
  auto tables = std::make_shared<CodePageTables>();
  tables->Number = cp;
  tables->SingleByte = !Is_DoubleByte(cp);
  if (tables->SingleByte) tables->CharBytes.assign(0x10000, Unrepresentable);
  for (int b = 255; b >= 0; --b) {
    char16_t c;
    bool lead;
    const bool defined = Decode_Byte(to, static_cast<uint8_t>(b), c, lead);
    tables->ByteChars[b] = defined ? c : Undefined_Char(*tables, static_cast<uint8_t>(b));
    tables->LeadBytes.set(b, lead && !tables->SingleByte);
    if (defined && tables->SingleByte) tables->CharBytes[c] = static_cast<int16_t>(b);
  }
  // An undefined byte comes back as itself, so a tag keeps its bytes, unless
  // its character is one the page holds at another byte.
  for (int b = 0; b < 256 && tables->SingleByte; ++b) {
    const char16_t c = tables->ByteChars[b];
    if (tables->CharBytes[c] == Unrepresentable) tables->CharBytes[c] = static_cast<int16_t>(b);
  }
  for (int b = 0x80; b < 256 && !tables->SingleByte; ++b) {
    const char16_t c = tables->ByteChars[b];
    if (Is_TrailSurrogate(c) && Is_StrayByte(*tables, static_cast<uint8_t>(b))) tables->StrayChars.set(c);
  }
  return tables;
}

/// Opens the two converters of a double-byte page.
bool Open_Converters(int cp, IconvHandle& to, IconvHandle& from) {
  const std::string name = Iconv_Name(cp);
  IconvHandle decoder, encoder;
  decoder.Cd = iconv_open("UTF-16LE", name.c_str());
  if (decoder.Cd == NoIconv) decoder.Cd = nullptr;
  if (!decoder.Cd) return false;
  encoder.Cd = iconv_open(name.c_str(), "UTF-16LE");
  if (encoder.Cd == NoIconv) encoder.Cd = nullptr;
  if (!encoder.Cd) return false;
  to = std::move(decoder);
  from = std::move(encoder);
  return true;
}

const CodePageTables& Tables_Of(const CodePage& page) {
  // A page never opened converts as 1252, the page of every unmapped language.
  static const std::shared_ptr<const CodePageTables> fallback = [] {
    CodePage p;
    Open_CodePage(1252, p);
    return p.Tables;
  }();
  return page.Tables ? *page.Tables : *fallback;
}

}  // namespace

IconvHandle::IconvHandle(IconvHandle&& other) noexcept : Cd(other.Cd) { other.Cd = nullptr; }

IconvHandle& IconvHandle::operator=(IconvHandle&& other) noexcept {
  if (this != &other) {
    if (Cd) iconv_close(static_cast<iconv_t>(Cd));
    Cd = other.Cd;
    other.Cd = nullptr;
  }
  return *this;
}

IconvHandle::~IconvHandle() {
  if (Cd) iconv_close(static_cast<iconv_t>(Cd));
}

int AnsiCodePage_ForLocale(std::string_view locale) {
  for (const LanguagePage& entry : LanguagePages) {
    const std::string_view language = entry.Language;
    if (locale.substr(0, language.size()) != language) continue;
    const size_t end = language.size();
    if (end == locale.size() || locale[end] == '_' || locale[end] == '.' || locale[end] == '@')
      return entry.CodePage;
  }
  return 1252;
}

int AnsiCodePage_FromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return AnsiCodePage_ForLocale(value);
  }
  return 1252;
}

bool Open_CodePage(int cp, CodePage& page) {
  IconvHandle to, from;
  if (!Open_Converters(cp, to, from)) return false;
  page.Tables = Make_Tables(cp, Cd(to));
  if (page.Tables->SingleByte) {
    page.ToUtf16 = IconvHandle();
    page.FromUtf16 = IconvHandle();
  } else {
    page.ToUtf16 = std::move(to);
    page.FromUtf16 = std::move(from);
  }
  return true;
}

CodePage User_CodePage() {
  CodePage page;
  if (!Open_CodePage(AnsiCodePage_FromEnvironment(), page)) Open_CodePage(1252, page);
  return page;
}

bool Copy_CodePage(const CodePage& page, CodePage& copy) {
  const CodePageTables& tables = Tables_Of(page);
  IconvHandle to, from;
  if (!tables.SingleByte && !Open_Converters(tables.Number, to, from)) return false;
  copy.Tables = page.Tables;
  copy.ToUtf16 = std::move(to);
  copy.FromUtf16 = std::move(from);
  return true;
}

int CodePage_Number(const CodePage& page) { return Tables_Of(page).Number; }

bool CodePage_IsSingleByte(const CodePage& page) { return Tables_Of(page).SingleByte; }

std::u16string Ansi_Decode(const CodePage& page, const uint8_t* bytes, size_t count) {
  const CodePageTables& tables = Tables_Of(page);
  if (!tables.SingleByte) return Iconv_Decode(tables, Cd(page.ToUtf16), bytes, count);
  std::u16string out(count, u'\0');
  for (size_t i = 0; i < count; ++i) out[i] = tables.ByteChars[bytes[i]];
  return out;
}

char16_t Ansi_CharOf(const CodePage& page, uint8_t b) { return Tables_Of(page).ByteChars[b]; }

bool Ansi_IsLeadByte(const CodePage& page, uint8_t b) { return Tables_Of(page).LeadBytes.test(b); }

const std::bitset<0x10000>& Ansi_StrayChars(const CodePage& page) { return Tables_Of(page).StrayChars; }

void Ansi_EncodeTo(const CodePage& page, std::u16string_view text, std::string& out) {
  const CodePageTables& tables = Tables_Of(page);
  if (!tables.SingleByte) {
    Iconv_EncodeTo(tables, Cd(page.FromUtf16), text, out);
    return;
  }
  // One byte per character, so at most one per unit: room for all at once.
  const size_t start = out.size();
  out.resize(start + text.size());
  char* at = out.data() + start;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t units = Char_Units(text, i);
    const int16_t b = units == 1 ? tables.CharBytes[text[i]] : Unrepresentable;
    *at++ = b == Unrepresentable ? '?' : static_cast<char>(b);
    i += units - 1;
  }
  out.resize(static_cast<size_t>(at - out.data()));
}

std::string Ansi_Encode(const CodePage& page, std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  Ansi_EncodeTo(page, text, out);
  return out;
}
