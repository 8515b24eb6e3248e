#pragma once
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// An ANSI code page: the single- or double-byte character set in which tag
// bytes are read and list files are written. It follows the user's language
// the way a Windows system picks its ANSI code page.
//
// A CodePage is a value. Its tables are built once when it is opened and
// shared, read-only, by every copy; a double-byte page also converts through
// iconv, whose converters keep state while they work, so each CodePage holds
// converters of its own. One CodePage converts on one thread at a time: a
// thread that converts beside another takes its own with Copy_CodePage.

/// The code page a locale name stands for ("ja_JP.UTF-8" gives 932, "ru_RU" 1251);
/// 1252 for every language not mapped, "C" and "POSIX" included.
int AnsiCodePage_ForLocale(std::string_view locale);

/// The code page of the first of LC_ALL, LC_CTYPE and LANG that is set.
int AnsiCodePage_FromEnvironment();

struct CodePageTables;

/// An iconv converter, closed with its owner.
struct IconvHandle {
  void* Cd = nullptr;
  IconvHandle() = default;
  IconvHandle(IconvHandle&& other) noexcept;
  IconvHandle& operator=(IconvHandle&& other) noexcept;
  ~IconvHandle();
};

struct CodePage {
  std::shared_ptr<const CodePageTables> Tables;  ///< null until opened
  IconvHandle ToUtf16;    ///< double-byte pages only: this instance's decoder
  IconvHandle FromUtf16;  ///< double-byte pages only: this instance's encoder
};

/// Opens code page cp into page; false (page unchanged) when the system
/// cannot convert it.
bool Open_CodePage(int cp, CodePage& page);

/// The user's code page (AnsiCodePage_FromEnvironment), or 1252 when the
/// system cannot convert that one.
CodePage User_CodePage();

/// A page for another thread: the same tables, converters of its own. False
/// when the system gives no converter.
bool Copy_CodePage(const CodePage& page, CodePage& copy);

/// The page's number, 1252 say.
int CodePage_Number(const CodePage& page);

/// True when the page has one byte per character.
bool CodePage_IsSingleByte(const CodePage& page);

/// The text of bytes in the page. A byte (or a lead byte without a valid
/// second byte) that the page does not define becomes a stand-in: the
/// character of the same value in a single-byte page, the lone surrogate
/// U+DC00 + its value in a double-byte page (932, 936, 949, 950), so every
/// byte gives a character and a stray byte never looks like a real one.
std::u16string Ansi_Decode(const CodePage& page, const uint8_t* bytes, size_t count);

/// The character the page gives for the single byte b, decoded alone.
char16_t Ansi_CharOf(const CodePage& page, uint8_t b);

/// True when b begins a two-byte character of the page (never in a
/// single-byte page): alone it is no whole character.
bool Ansi_IsLeadByte(const CodePage& page, uint8_t b);

/// The characters that stand for the page's stray bytes in a tag: a lead
/// byte without its second byte, or an undefined byte of 0x80-0x9F or
/// 0xE0-0xFF (the ranges in which the lead bytes lie). Empty for a
/// single-byte page.
const std::bitset<0x10000>& Ansi_StrayChars(const CodePage& page);

/// The bytes of text in the page; a character it cannot represent is "?".
/// The stand-in of an undefined byte is written back as that byte, except
/// that of a lead byte, which is "?".
std::string Ansi_Encode(const CodePage& page, std::u16string_view text);

/// Appends the bytes of text in the page to out.
void Ansi_EncodeTo(const CodePage& page, std::u16string_view text, std::string& out);

