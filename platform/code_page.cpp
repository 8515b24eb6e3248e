#include "platform/code_page.h"

#include <errno.h>
#include <iconv.h>

#include <array>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// Module state: the code page in force and its conversion tables.
int CodePage = 0;
bool SingleByte = true;
std::array<char16_t, 256> ByteChars;            ///< each byte decoded alone
std::bitset<256> LeadBytes;                     ///< double-byte pages: bytes that begin a pair
std::vector<int16_t> CharBytes;                 ///< single-byte pages: char -> byte
iconv_t ToUtf16 = reinterpret_cast<iconv_t>(-1);    ///< double-byte pages only
iconv_t FromUtf16 = reinterpret_cast<iconv_t>(-1);  ///< double-byte pages only

std::string Iconv_Name(int cp) { return "CP" + std::to_string(cp); }

/// The character a byte stands for when the code page does not define it
/// (alone, or as a lead byte without a valid second byte). In a single-byte
/// page: the character of the same value. The double-byte pages have pairs
/// for characters such as "é" and "÷", so a stray byte there stands for a lone
/// surrogate, which no real character is.
char16_t Undefined_Char(uint8_t b) {
  return static_cast<char16_t>(!SingleByte && b >= 0x80 ? StandInBase + b : b);
}

/// The byte a double-byte page's stand-in is written back as: the byte
/// itself, except a lead byte, which would swallow the byte after it.
int StandIn_Byte(char16_t c) {
  if (c < StandInBase + 0x80 || c > StandInBase + 0xFF) return Unrepresentable;
  const uint8_t b = static_cast<uint8_t>(c - StandInBase);
  return LeadBytes.test(b) ? Unrepresentable : b;
}

/// Decodes with iconv; a byte it rejects stands for Undefined_Char.
std::u16string Iconv_Decode(iconv_t cd, const uint8_t* bytes, size_t count) {
  std::u16string out(count, u'\0');
  char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
  size_t in_left = count;
  char* to = reinterpret_cast<char*>(out.data());
  size_t to_left = out.size() * sizeof(char16_t);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (in_left > 0) {
    if (iconv(cd, &in, &in_left, &to, &to_left) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) break;  // cannot happen: a byte never gives two characters
    const char16_t c = Undefined_Char(static_cast<uint8_t>(*in));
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

/// Length in UTF-16 units of the character at text[i]: 2 for a valid surrogate pair.
size_t Char_Units(std::u16string_view text, size_t i) {
  const char16_t u = text[i];
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
      text[i + 1] <= 0xDFFF)
    return 2;
  return 1;
}

void Iconv_EncodeTo(iconv_t cd, std::u16string_view text, std::string& out) {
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
    const int b = StandIn_Byte(text[i]);
    out += b == Unrepresentable ? '?' : static_cast<char>(b);
    i += Char_Units(text, i);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
}

void Close_Iconv() {
  if (ToUtf16 != reinterpret_cast<iconv_t>(-1)) iconv_close(ToUtf16);
  if (FromUtf16 != reinterpret_cast<iconv_t>(-1)) iconv_close(FromUtf16);
  ToUtf16 = FromUtf16 = reinterpret_cast<iconv_t>(-1);
}

void Ensure_CodePage() {
  if (CodePage == 0) Set_AnsiCodePage(1252);
}

}  // namespace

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

bool Set_AnsiCodePage(int cp) {
  const std::string name = Iconv_Name(cp);
  iconv_t to = iconv_open("UTF-16LE", name.c_str());
  if (to == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_t from = iconv_open(name.c_str(), "UTF-16LE");
  if (from == reinterpret_cast<iconv_t>(-1)) {
    iconv_close(to);
    return false;
  }
  Close_Iconv();
  CodePage = cp;
  SingleByte = cp != 932 && cp != 936 && cp != 949 && cp != 950;
  LeadBytes.reset();

  // Each byte alone, decoded through iconv once; the tables serve every later
  // call. Table decoding also keeps iconv from composing base letters with the
  // combining marks of some pages, which would change field widths.
  if (SingleByte) CharBytes.assign(0x10000, Unrepresentable);
  else CharBytes.clear();
  for (int b = 255; b >= 0; --b) {
    char16_t c;
    bool lead;
    const bool defined = Decode_Byte(to, static_cast<uint8_t>(b), c, lead);
    ByteChars[b] = defined ? c : Undefined_Char(static_cast<uint8_t>(b));
    LeadBytes.set(b, lead && !SingleByte);
    if (defined && SingleByte) CharBytes[c] = static_cast<int16_t>(b);
  }
  // An undefined byte comes back as itself, so a tag keeps its bytes, unless
  // its character is one the page holds at another byte.
  for (int b = 0; b < 256 && SingleByte; ++b) {
    if (CharBytes[ByteChars[b]] == Unrepresentable) CharBytes[ByteChars[b]] = static_cast<int16_t>(b);
  }
  if (SingleByte) {
    iconv_close(to);
    iconv_close(from);
  } else {
    ToUtf16 = to;
    FromUtf16 = from;
  }
  return true;
}

void Use_UserAnsiCodePage() {
  if (!Set_AnsiCodePage(AnsiCodePage_FromEnvironment())) Set_AnsiCodePage(1252);
}

int AnsiCodePage() {
  Ensure_CodePage();
  return CodePage;
}

bool AnsiCodePage_IsSingleByte() {
  Ensure_CodePage();
  return SingleByte;
}

std::u16string Ansi_Decode(const uint8_t* bytes, size_t count) {
  Ensure_CodePage();
  if (!SingleByte) return Iconv_Decode(ToUtf16, bytes, count);
  std::u16string out(count, u'\0');
  for (size_t i = 0; i < count; ++i) out[i] = ByteChars[bytes[i]];
  return out;
}

char16_t Ansi_CharOf(uint8_t b) {
  Ensure_CodePage();
  return ByteChars[b];
}

bool Ansi_IsLeadByte(uint8_t b) {
  Ensure_CodePage();
  return LeadBytes.test(b);
}

void Ansi_EncodeTo(std::u16string_view text, std::string& out) {
  Ensure_CodePage();
  if (!SingleByte) {
    Iconv_EncodeTo(FromUtf16, text, out);
    return;
  }
  // One byte per character, so at most one per unit: room for all at once.
  const size_t start = out.size();
  out.resize(start + text.size());
  char* at = out.data() + start;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t units = Char_Units(text, i);
    const int16_t b = units == 1 ? CharBytes[text[i]] : Unrepresentable;
    *at++ = b == Unrepresentable ? '?' : static_cast<char>(b);
    i += units - 1;
  }
  out.resize(static_cast<size_t>(at - out.data()));
}

std::string Ansi_Encode(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  Ansi_EncodeTo(text, out);
  return out;
}
