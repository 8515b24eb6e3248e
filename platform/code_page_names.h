#pragma once
#include <cstddef>

// The Windows code pages a list can be read and written in: those of the
// languages the locale maps, each with the name a user knows it by.

struct CodePageName {
  int Number;        ///< 1251, say
  const char* Name;  ///< "Cyrillic", say
};

extern const CodePageName CodePageNames[];
extern const size_t CodePageNameCount;

/// The entry of code page number; null when it is not one of them.
const CodePageName* CodePage_Name(int number);
