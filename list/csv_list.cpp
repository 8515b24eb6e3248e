/*
 * Writes the CSV list as rows of six values. First comes a header row and an empty row, then one
 * row for each tagged entry, whose values are cleaned before trimming. When the flag asks for it,
 * the untagged file names follow under a marker row, one value to a row.
 */
#include "list/csv_list.h"

#include "list/probe_tag.h"
#include "list/text_cleaning.h"
#include "list/text_list.h"

namespace {

constexpr size_t RowWidth = 6;

void Write_EmptyRow(ListFile& file) {
  // Six default-constructed strings, so the row holds six empty values.
  const std::u16string empty[RowWidth];
  Write_Row(file, empty, RowWidth);
}

/// A field as a value: cleaned first, then trimmed, so the zero bytes that
/// fill it disappear.
std::u16string Value_Of(const CodePage& page, const TagEntry& entry, TagField field) {
  return Trim_Spaces(Clean_Chars(page, Field_Text(page, entry.Image, field)));
}

}  // namespace

void Write_CsvList(ListFile& file, const CodePage& page, const TagStore& entries, int32_t taggedCount,
                   const std::deque<std::u16string>& names, int32_t untaggedCount,
                   Flag exportOnlyFilename) {
  const std::u16string header[RowWidth] = {u"File Name", u"Title", u"Artist",
                                           u"Album",     u"Year",  u"Comment"};
  Write_Row(file, header, RowWidth);
  Write_EmptyRow(file);

  for (int32_t i = 0; i < taggedCount; ++i) {
    const TagEntry entry = Tagged_Entry(entries, i);
    // The name field is taken at its full FileNameWidth, then cleaned and trimmed as the tag
    // fields are.
    const std::u16string row[RowWidth] = {
        Trim_Spaces(Clean_Chars(page, std::u16string_view(entry.FileName.data(), FileNameWidth))),
        Value_Of(page, entry, Title), Value_Of(page, entry, Artist), Value_Of(page, entry, Album),
        Value_Of(page, entry, Year),  Value_Of(page, entry, Comment)};
    Write_Row(file, row, RowWidth);
  }

  // Only the exact value True (-1) goes on; any other value, nonzero ones included, stops here.
  if (exportOnlyFilename != True) return;
  Write_EmptyRow(file);
  Write_EmptyRow(file);
  // Only the first value is given; the other five stay empty.
  const std::u16string marker[RowWidth] = {NoID3Opening};
  Write_Row(file, marker, RowWidth);
  Write_EmptyRow(file);
  // Starts at 1 because names[0] is the empty slot, and runs to untaggedCount inclusive, so names
  // must hold untaggedCount + 1 entries.
  for (int32_t p = 1; p <= untaggedCount; ++p) {
    // Trimmed before cleaning: a replaced character at either end stays a space.
    const std::u16string name = Clean_Chars(page, Trim_Spaces(names[p]));
    Write_Row(file, &name, 1);
  }
}
