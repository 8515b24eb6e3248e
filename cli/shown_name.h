#pragma once
#include <string>
#include <string_view>

// Names as the command prints them in its messages. A file name may hold any
// byte but "/" and NUL; written raw, an escape sequence in one would retitle
// or clear the reader's terminal and a line feed would forge a second
// message. Such a name is written the way a POSIX shell's $'...' quoting
// reads it back.

/// name as it is when it is valid UTF-8 without control characters;
/// otherwise between $' and ', with \a \b \t \n \v \f \r for those control
/// characters, \NNN (three octal digits) for every other byte of a control
/// character (C0, DEL, C1) or of no valid UTF-8 sequence, and \\ and \' for
/// a backslash and a quote.
std::string Shown_Name(std::string_view name);

/// word between single quotes, or, when it needs escapes, as Shown_Name
/// writes it.
std::string Quoted_Word(std::string_view word);
