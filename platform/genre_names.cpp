#include "platform/genre_names.h"

#include <taglib/id3v1genres.h>

#include "platform/utf8.h"

// The tag library keeps the table every tagger agrees on, extensions included.
std::u16string Genre_Name(int n) { return Utf8_Decode(TagLib::ID3v1::genre(n).to8Bit(true)); }
