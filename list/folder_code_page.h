#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "list/tag_records.h"
#include "platform/code_page.h"
#include "platform/probe_slot.h"
#include "platform/tag_texts.h"

// Each folder read in a code page of its own (-c auto). The probes keep a
// file's eight-bit tag texts as bytes: its ID3v1 tag raw, the texts of its
// ID3v2 frames marked ISO-8859-1 one character a byte. Once a batch is
// probed, the job judges each folder by the texts of its files together
// (one title is too short to tell a language by) and reads every file of
// the folder in the page they tell of, laid out in UTF-8, since a list of
// many pages can be written in no one page. All of it runs on the job's
// thread, on what the probes already read.

/// The eight-bit texts of one folder's files in a batch: those of each file
/// that holds a byte above ASCII.
struct FolderTexts {
  std::vector<std::string_view> Texts;  ///< into the slots' tails and images, and into Held
  std::deque<std::string> Held;         ///< the bytes of ID3v2 texts, which the probes keep as characters
  bool EightBit = false;                ///< Texts holds any
};

/// The page the texts of slots[0] to slots[count - 1], one folder's files,
/// are read in: the page the detector tells of, judging the texts of the
/// files that hold a byte above ASCII, else fallback; 0 when no file does
/// (ASCII reads the same in every page), which tells of none yet. scratch is
/// the caller's, reused from folder to folder.
int Folder_CodePage(const ProbeSlot* slots, size_t count, int fallback, FolderTexts& scratch);

/// The pages folders were read in so far, each opened once.
using CodePageCache = std::deque<std::pair<int, CodePage>>;

/// Page cp from cache, opened there the first time; fallback when the
/// system cannot convert it.
const CodePage& Cached_CodePage(CodePageCache& cache, int cp, const CodePage& fallback);

/// The image a UTF-8 list (tag_records.h) files a file's raw ID3v1 tag by:
/// its texts decoded in page and laid out in UTF-8, the stand-in of each
/// stray byte of a double-byte page a space, as a list in that page shows
/// it. A tag of ASCII alone reads the same in every page and stays raw.
TagImage Utf8_Id3v1Image(const TagImage& raw, const CodePage& page);

/// Whether a file's eight-bit texts are ASCII alone, and read the same in
/// every page: tag's texts marked EightBit where it holds ID3v2 texts, else
/// the ID3v1 tag in raw.
bool Reads_InEveryPage(const TagTexts& tag, const TagImage& raw);

/// Decodes in page tag's texts marked EightBit, each character one byte.
void Decode_EightBit(TagTexts& tag, const CodePage& page);
