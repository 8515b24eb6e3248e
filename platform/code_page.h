#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The ANSI code page: the single- or double-byte character set in which tag
// bytes are read and list files are written. It follows the user's language
// the way a Windows system picks its ANSI code page.

/// The code page a locale name stands for ("ja_JP.UTF-8" gives 932, "ru_RU" 1251);
/// 1252 for every language not mapped, "C" and "POSIX" included.
int AnsiCodePage_ForLocale(std::string_view locale);

/// The code page of the first of LC_ALL, LC_CTYPE and LANG that is set.
int AnsiCodePage_FromEnvironment();

/// Makes cp the code page of every later conversion; false (and no change)
/// when the system cannot convert it. Until called, 1252 is in force.
bool Set_AnsiCodePage(int cp);

/// Makes the user's code page (AnsiCodePage_FromEnvironment) the one in
/// force, or 1252 when the system cannot convert that one.
void Use_UserAnsiCodePage();

/// The code page in force.
int AnsiCodePage();

/// True when the code page in force has one byte per character.
bool AnsiCodePage_IsSingleByte();

/// The text of bytes in the code page. A byte (or a lead byte without a
/// valid second byte) that the code page does not define becomes a stand-in:
/// the character of the same value in a single-byte page, the lone surrogate
/// U+DC00 + its value in a double-byte page (932, 936, 949, 950), so every
/// byte gives a character and a stray byte never looks like a real one.
std::u16string Ansi_Decode(const uint8_t* bytes, size_t count);

/// The character the code page gives for the single byte b, decoded alone.
char16_t Ansi_CharOf(uint8_t b);

/// True when b begins a two-byte character of the code page (never in a
/// single-byte page): alone it is no whole character.
bool Ansi_IsLeadByte(uint8_t b);

/// The bytes of text in the code page; a character it cannot represent is
/// "?". The stand-in of an undefined byte is written back as that byte,
/// except that of a lead byte, which is "?".
std::string Ansi_Encode(std::u16string_view text);

/// Appends the bytes of text in the code page to out.
void Ansi_EncodeTo(std::u16string_view text, std::string& out);
