#include "list/probe_options.h"

#include <algorithm>

#include "list/catalogue_row.h"
#include "list/folder_code_page.h"
#include "list/id3v1_texts.h"
#include "list/probe_tag.h"
#include "list/text_cleaning.h"
#include "platform/audio_file.h"
#include "platform/code_page_cut.h"
#include "platform/id3v2_reader.h"
#include "platform/mpeg_properties.h"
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

/// An ID3v1 year field's text: up to its first NUL, without spaces around.
std::u16string Year_Alone(std::u16string_view field) { return Trim_Spaces(field.substr(0, field.find(u'\0'))); }

/// A file of another audio format, whose tag, if it has one, stands as an
/// ID3v2 tag does.
bool Probe_AudioFile(const ListSettings& settings, const CodePage& page, const OpenedFile& file,
                     OptionYield& yield, CatalogueRow& row, std::string& reason) {
  if (!Read_AudioFile(file.Fd, file.Length, file.RealName, row.Tag, row.Sound, reason)) return false;
  yield.Image = row.Tag.Version != NoTag ? Id3v2_Image(row.Tag, page, settings.Utf8List) : TagImage{};
  yield.Whole = true;
  return true;
}

/// The year of the raw ID3v1 tag in image, each byte one character, as an
/// ID3v2 text marked ISO-8859-1 holds it; empty when image holds no tag.
std::u16string Raw_Year(const TagImage& image) {
  if (!Has_TagId(image.data())) return {};
  const std::span<const uint8_t> bytes = Field_Bytes(image, Year);
  return Year_Alone(std::u16string(bytes.begin(), bytes.end()));
}

/// Whether the catalogue shows the page a file's texts were read in.
bool Shows_CodePage(const ListSettings& settings) {
  return settings.OutputFormat == 5 && Has_Field(Catalogue_Columns(settings), CatalogueField::CodePage);
}

bool Probe_Mp3(const ListSettings& settings, const CodePage& page, Id3v2FrameMemo* memo, const OpenedFile& file,
               OptionYield& yield, CatalogueRow& row, std::string& reason) {
  TagTexts id3v2{};
  int64_t bytes_read = 0;
  int64_t audio_start = 0;
  if (Reads_Id3v2(settings) && !Read_Id3v2(file.Fd, file.Length, id3v2, audio_start, bytes_read, reason, memo))
    return false;
  const bool per_folder = settings.CodePagePerFolder == True;
  // A tag that gave no text reads as none: the file's ID3v1 tag stands, and
  // it gives the year an ID3v2 tag lacks, an eight-bit text too.
  const bool has_id3v2 = id3v2.Version != NoTag;
  if (!has_id3v2 || id3v2.Year.empty()) {
    if (!Read_Tail(file.Fd, file.Length, yield.Image, yield.Whole, reason)) return false;
    if (!yield.Whole) return true;
  }
  if (has_id3v2 && id3v2.Year.empty()) {
    id3v2.Year = per_folder ? Raw_Year(yield.Image) : Year_Alone(Id3v1_Texts(page, yield.Image).Year);
    if (!id3v2.Year.empty()) id3v2.EightBit |= YearBit;
  }
  const bool eight_bit = has_id3v2 ? id3v2.EightBit != 0 : Has_TagId(yield.Image.data());
  // Under -c auto eight-bit texts wait for the page of the file's folder,
  // unless they are ASCII, which reads the same in every page, and the page
  // is not shown.
  yield.Pending = per_folder && eight_bit && (Shows_CodePage(settings) || !Reads_InEveryPage(id3v2, yield.Image));
  TagTexts id3v1{};
  if (!has_id3v2 && !yield.Pending) id3v1 = Id3v1_Texts(page, yield.Image);
  if (has_id3v2) {
    if (!yield.Pending) yield.Image = Id3v2_Image(id3v2, page, settings.Utf8List);
    yield.Whole = true;
  }
  row.Tag = Catalogued_Tag(id3v2, id3v1);
  row.CodePage = eight_bit && !per_folder ? CodePage_Number(page) : 0;
  row.Sound.Format = AudioFormat::Mp3;
  if (settings.OutputFormat != 5 || !Needs_Properties(Catalogue_Columns(settings))) return true;
  return Read_MpegProperties(file.Fd, file.Length, audio_start, row.Sound, reason);
}


}  // namespace

bool Options_InForce(const ListSettings& settings) {
  return Reads_Id3v2(settings) || settings.OutputFormat == 5;
}

bool Probe_Options(const ListSettings& settings, const CodePage& page, Id3v2FrameMemo* memo,
                   const OpenedFile& file, OptionYield& yield, std::string& reason) {
  yield.Whole = false;
  yield.CatalogueLine.clear();
  yield.Pending = false;
  CatalogueRow row{};
  const bool other_format = settings.AllAudio == True && Is_AudioFileName(file.RealName);
  if (other_format ? !Probe_AudioFile(settings, page, file, yield, row, reason)
                   : !Probe_Mp3(settings, page, memo, file, yield, row, reason))
    return false;
  if (settings.OutputFormat == 5 && yield.Whole) {
    row.Folder = Utf8_Decode(Catalogue_Folder(settings.Mp3Folder, file.Folder));
    row.FileName = file.Name;
    row.Size = file.Length;
    row.Modified = file.Modified;
    if (!yield.Pending) yield.CatalogueLine = Catalogue_Record(row, Catalogue_Columns(settings));
  }
  if (yield.Pending) yield.Row = std::move(row);
  return true;
}

void Settle_Yield(const ListSettings& settings, const CodePage& page, OptionYield& yield) {
  if (!yield.Pending) return;
  yield.Pending = false;
  CatalogueRow& row = yield.Row;
  if (row.Tag.Version != NoTag) {
    Decode_EightBit(row.Tag, page);
    yield.Image = Id3v2_Image(row.Tag, page, True);
  } else if (TagTexts id3v1 = Id3v1_Texts(page, yield.Image); id3v1.Version != NoTag) {
    yield.Image = Utf8_Id3v1Image(yield.Image, page);
    row.Tag = std::move(id3v1);
  }
  row.CodePage = row.Tag.Version != NoTag ? CodePage_Number(page) : 0;
  if (settings.OutputFormat == 5) yield.CatalogueLine = Catalogue_Record(row, Catalogue_Columns(settings));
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
