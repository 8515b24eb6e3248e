#pragma once
#include <cstddef>
#include <string_view>

// The Windows code pages a list can be read and written in: those of the
// languages the locale maps, each with the name a user knows it by.

struct CodePageName {
  int Number;        ///< 1251, say
  const char* Name;  ///< "Cyrillic", say
};

extern const CodePageName CodePageNames[];
extern const size_t CodePageNameCount;

/// The entry whose number is written as text ("1251"); null when there is none.
const CodePageName* CodePage_OfText(std::string_view text);
