#include "list/probe_options.h"

#include <algorithm>

#include "list/catalogue_csv.h"
#include "list/id3v1_texts.h"
#include "list/probe_tag.h"
#include "platform/code_page_cut.h"
#include "platform/id3v2_reader.h"
#include "platform/terminal_cells.h"
#include "platform/utf8.h"

namespace {

/// Writes text into the bytes field takes in image: cut on a whole character
/// to the field's bytes in page; in UTF-8 to the cells a column shows, then
/// to the bytes of its room (which only combining marks past the cells reach).
void Put_Field(TagImage& image, const CodePage& page, TagField field, std::u16string_view text) {
  const std::span<uint8_t> room = Field_Bytes(image, field);
  size_t taken;
  const std::string bytes =
      image[FieldsEncodingOffset] == Utf8Fields
          ? Utf8_EncodeCut(text.substr(0, Units_InCells(text, FieldCells, taken)), room.size())
          : Ansi_EncodeCut(page, text, room.size());
  std::copy(bytes.begin(), bytes.end(), room.begin());
}

}  // namespace

bool Options_InForce(const ListSettings& settings) {
  return settings.ReadId3v2 == True || settings.OutputFormat == 5;
}

bool Probe_Options(const ListSettings& settings, const CodePage& page, Id3v2FrameMemo* memo, int fd,
                   int64_t length, std::string_view folder, std::u16string_view name, OptionYield& yield,
                   std::string& reason) {
  yield.Whole = false;
  yield.CatalogueLine.clear();
  TagTexts id3v2{};
  int64_t bytes_read = 0;
  if (settings.ReadId3v2 == True && !Read_Id3v2(fd, length, id3v2, bytes_read, reason, memo)) return false;
  // A tag that gave no text reads as none: the file's ID3v1 tag stands.
  const bool has_id3v2 = id3v2.Version != NoTag;
  if (has_id3v2) {
    yield.Image = Id3v2_Image(id3v2, page, settings.Utf8List);
    yield.Whole = true;
  } else if (!Read_Tail(fd, length, yield.Image, yield.Whole, reason)) {
    return false;
  }
  if (settings.OutputFormat == 5 && yield.Whole) {
    const TagTexts id3v1 = has_id3v2 ? TagTexts{} : Id3v1_Texts(page, yield.Image);
    const CatalogueRow row{Utf8_Decode(Catalogue_Folder(settings.Mp3Folder, folder)), std::u16string(name),
                           Catalogued_Tag(id3v2, id3v1)};
    yield.CatalogueLine = Catalogue_Line(row, settings.SpreadsheetCatalogue == True);
  }
  return true;
}

TagImage Id3v2_Image(const TagTexts& tag, const CodePage& page, Flag utf8) {
  TagImage image{};
  std::copy_n("TAG", 3, image.begin());
  if (utf8 == True) image[FieldsEncodingOffset] = Utf8Fields;
  Put_Field(image, page, Title, tag.Title);
  Put_Field(image, page, Artist, tag.Artist);
  Put_Field(image, page, Album, tag.Album);
  Put_Field(image, page, Year, tag.Year);
  Put_Field(image, page, Comment, tag.Comment);
  return image;
}
