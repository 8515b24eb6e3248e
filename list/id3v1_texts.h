#pragma once
#include "list/tag_records.h"
#include "platform/code_page.h"
#include "platform/tag_texts.h"

/// The texts of the ID3v1 tag in a file's last 128 bytes, decoded in the
/// code page, each field whole (its NUL filling included). A tag whose
/// comment ends in a zero byte and a non-zero byte is ID3v1.1: that byte is
/// the track and the comment is the 28 bytes before. The genre byte gives
/// the genre's name. Version NoTag, every text empty, when image holds no tag.
TagTexts Id3v1_Texts(const CodePage& page, const TagImage& image);
