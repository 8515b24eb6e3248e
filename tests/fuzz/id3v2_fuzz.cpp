// Fuzz target: random file heads through the ID3v2 reader, the catalogue row
// and the column fitting. Whatever the bytes, the reader must not crash or
// read past the tag it found (nor past the file), a memo must not change its
// record, the audio must begin where the tag's header says the tag ends, and
// every catalogue row must be one line of UTF-8. Run with a
// memory limit (tools/fuzz/run-id3v2-fuzzer), no tag may make it hold much.
//
// Input: the bytes of a file, usually beginning with an ID3v2 header.

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "list/catalogue_csv.h"
#include "platform/code_page.h"
#include "platform/code_page_cut.h"
#include "platform/id3v2_frame_memo.h"
#include "platform/id3v2_reader.h"
#include "platform/terminal_cells.h"
#include "platform/utf8.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  abort();
}

/// The most the reader may read of a file that begins with data: the header
/// and the frames, padding and footer it announces, within the file; the
/// header alone when it is none.
int64_t Tag_Bound(const uint8_t* data, size_t size) {
  const int64_t header = std::min<int64_t>(static_cast<int64_t>(size), 10);
  if (size < 10 || data[0] != 'I' || data[1] != 'D' || data[2] != '3' || data[3] < 2 || data[3] > 4) return header;
  const int64_t body = int64_t{data[6] & 0x7F} << 21 | int64_t{data[7] & 0x7F} << 14 |
                       int64_t{data[8] & 0x7F} << 7 | (data[9] & 0x7F);
  const int64_t footer = data[3] == 4 && (data[5] & 0x10) ? 10 : 0;
  return std::min<int64_t>(static_cast<int64_t>(size), 10 + body + footer);
}

void Check_Text(const CodePage& page, std::u16string_view text) {
  Check(Text_Cells(Utf8_Decode(Utf8_FitCells(text, 30))) == 30, "fitted to 30 cells");
  Check(Ansi_EncodeCut(page, text, 30).size() <= 30, "cut to 30 bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("id3v2-fuzz", MFD_CLOEXEC);
  Check(fd >= 0, "a memory file");
  Check(write(fd, data, size) == static_cast<ssize_t>(size), "the input written");
  TagTexts tag;
  int64_t audio_start = 0, bytes_read = 0;
  std::string reason;
  Check(Read_Id3v2(fd, tag, audio_start, bytes_read, reason), "a regular file is read");
  // A tag that gives no text reads as none, within its bound all the same.
  Check(bytes_read <= Tag_Bound(data, size), "nothing read past the tag");
  // The bound is the tag's end, or the header when there is no tag, whose audio starts at 0.
  Check(audio_start == 0 || audio_start == Tag_Bound(data, size), "the audio begins where the tag ends");
  // Twice through one memo: filled, then hit, the record stays the same.
  static Id3v2FrameMemo* const memo = new Id3v2FrameMemo;
  for (int pass = 0; pass < 2; ++pass) {
    TagTexts again;
    int64_t again_start = 0, again_read = 0;
    Check(Read_Id3v2(fd, static_cast<int64_t>(size), again, again_start, again_read, reason, memo),
          "read through the memo");
    Check(again_start == audio_start && again.AlbumArtist == tag.AlbumArtist && again.Disc == tag.Disc &&
              again.Composer == tag.Composer && again.Cover == tag.Cover,
          "the memo gives the same audio start, and the fields a row may leave out");
    Check(Catalogue_Line(CatalogueRow{u".", u"x.mp3", again}) == Catalogue_Line(CatalogueRow{u".", u"x.mp3", tag}),
          "the memo gives what a fresh parse gives");
  }
  close(fd);

  const std::string line = Catalogue_Line(CatalogueRow{u".", u"x.mp3", tag});
  Check(line.ends_with("\r\n") && line.find_first_of("\r\n") == line.size() - 2, "one line a row");
  Check(Utf8_Encode(Utf8_Decode(line)) == line, "the row is UTF-8");

  static const CodePage pages[2] = {[] { CodePage p; Open_CodePage(1251, p); return p; }(),
                                   [] { CodePage p; Open_CodePage(932, p); return p; }()};
  for (const std::u16string* text : {&tag.Title, &tag.Artist, &tag.Album, &tag.Year, &tag.Comment, &tag.Track,
                                     &tag.Genre, &tag.AlbumArtist, &tag.Disc, &tag.Composer})
    Check_Text(pages[size % 2], *text);
  return 0;
}
