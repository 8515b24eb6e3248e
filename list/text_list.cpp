#include "list/text_list.h"

#include <algorithm>

#include "list/probe_tag.h"
#include "list/text_cleaning.h"
#include "platform/code_page.h"
#include "platform/control_chars.h"
#include "platform/terminal_cells.h"

const char16_t* const NoID3Opening = u"+==== NoID3 Files ====+";
const char16_t* const NoID3Closing = u"+=====================+";

namespace {

enum Column { ArtistColumn, TitleColumn, AlbumColumn, CommentColumn, FileNameColumn };

/// A run of the header line: so many spaces, then a column title.
struct HeaderRun {
  int Spaces;
  const char16_t* Title;  ///< null for the trailing spaces
};

struct TextLayout {
  HeaderRun Header[5];
  Column Columns[4];
  int ColumnCount;
  int FirstName;  ///< where the name loop starts: 0 also writes the empty slot
};

const TextLayout Layouts[4] = {
    {{{12, u"Arist"}, {28, u"Title"}, {26, u"Comment"}, {12, nullptr}},
     {ArtistColumn, TitleColumn, CommentColumn}, 3, 1},
    {{{13, u"Title"}, {27, u"Artist"}, {26, u"Comment"}, {12, nullptr}},
     {TitleColumn, ArtistColumn, CommentColumn}, 3, 0},
    {{{11, u"File Name"}, {26, u"Title"}, {26, u"Comment"}, {12, nullptr}},
     {FileNameColumn, TitleColumn, CommentColumn}, 3, 0},
    {{{13, u"Title"}, {27, u"Artist"}, {27, u"Album"}, {27, u"Comment"}, {12, nullptr}},
     {TitleColumn, ArtistColumn, AlbumColumn, CommentColumn}, 4, 1},
};

constexpr size_t FileNameColumnBytes = 28;

std::u16string Header_Line(const TextLayout& layout) {
  std::u16string line;
  for (const HeaderRun& run : layout.Header) {
    line.append(run.Spaces, u' ');
    if (!run.Title) break;
    line += run.Title;
  }
  return line;
}

/// The file name as its column shows it. A name on this system may hold
/// control characters, a line feed or a next-line (U+0085) among them; they
/// are shown as spaces so that an entry always stays on one line.
std::u16string Shown_FileName(const TagEntry& entry) {
  std::u16string name(entry.FileName.begin(), entry.FileName.end());
  std::replace_if(name.begin(), name.end(), [](char16_t c) { return Is_Control(c); }, u' ');
  return name;
}

/// The file name cut or filled with spaces to the bytes of its column in the
/// code page, so the columns after it stay in place.
std::u16string FileName_Column(const CodePage& page, const TagEntry& entry) {
  std::string bytes = Ansi_Encode(page, Shown_FileName(entry));
  bytes.resize(FileNameColumnBytes, ' ');
  return Ansi_Decode(page, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::u16string Column_Text(const CodePage& page, const TagEntry& entry, Column column) {
  switch (column) {
    case ArtistColumn: return Clean_Chars(page, Field_Text(page, entry.Image, Artist));
    case TitleColumn: return Clean_Chars(page, Field_Text(page, entry.Image, Title));
    case AlbumColumn: return Clean_Chars(page, Field_Text(page, entry.Image, Album));
    case CommentColumn: return Clean_Chars(page, Field_Text(page, entry.Image, Comment));
    case FileNameColumn: return FileName_Column(page, entry);
  }
  return std::u16string();
}

/// Writes one column: in the code page as the field's bytes give it, in
/// UTF-8 fitted to the terminal cells the column takes.
void Write_Column(ListFile& file, const CodePage& page, const TagEntry& entry, Column column) {
  if (!file.Utf8) {
    Write_Text(file, Column_Text(page, entry, column));
  } else if (column == FileNameColumn) {
    Write_Bytes(file, Utf8_FitCells(Shown_FileName(entry), FileNameColumnBytes));
  } else {
    Write_Bytes(file, Utf8_FitCells(Column_Text(page, entry, column), FieldCells));
  }
}

}  // namespace

void Write_TextList(ListFile& file, const CodePage& page, int layout, const TagStore& entries,
                    int32_t taggedCount, const std::deque<std::u16string>& names,
                    int32_t untaggedCount, Flag exportOnlyFilename) {
  const TextLayout& chosen = Layouts[layout];
  Write_Line(file, Header_Line(chosen));
  Write_Line(file, u"");

  for (int32_t i = 0; i < taggedCount; ++i) {
    const TagEntry entry = Tagged_Entry(entries, i);
    for (int c = 0; c < chosen.ColumnCount; ++c) {
      if (c > 0) Write_Text(file, u" / ");
      Write_Column(file, page, entry, chosen.Columns[c]);
    }
    Write_Line(file, u"");
  }

  if (exportOnlyFilename != True) return;
  Write_Line(file, u"");
  Write_Line(file, u"");
  Write_Line(file, NoID3Opening);
  Write_Line(file, u"");
  for (int32_t p = chosen.FirstName; p <= untaggedCount; ++p) {
    Write_Line(file, Clean_Chars(page, Trim_Spaces(names[p])));
  }
  Write_Line(file, u"");
  Write_Line(file, NoID3Closing);
}
