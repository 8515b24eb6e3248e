#pragma once
// Real albums of many languages, each as a folder of that language holds
// it, and their texts in the bytes of a character set as a tagger writes
// them into an ID3v1 field.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bench/album.h"


/// Every album, at least one of each page the program reads but 1258.
extern const std::vector<Album> Albums;

/// The album of page cp (the first, where there are more).
const Album& Album_Of(int cp);

/// The width of an ID3v1 text field.
constexpr size_t Id3v1Field = 30;

/// The bytes of UTF-8 text in charset (as iconv names it), cut after the
/// last whole character that fits in max_bytes, as a tag writer fills an
/// ID3v1 field. A character charset lacks fails the calling test.
std::string Encoded(std::string_view utf8, const std::string& charset, size_t max_bytes = Id3v1Field);

/// The UTF-8 of what Encoded keeps of text: its characters that fit.
std::string Fitted(std::string_view utf8, const std::string& charset, size_t max_bytes = Id3v1Field);

/// "CP1251" for 1251: the Windows page as iconv names it.
std::string Windows(int cp);
