#pragma once
#include <taglib/tstring.h>

#include <string>

/// A text of the tag library as UTF-16: its units as they are, unless there
/// are surrogates among them; those the library's own UTF-8 conversion pairs
/// up (and a text with a stray one comes out empty).
std::u16string Text_Of(const TagLib::String& s);
