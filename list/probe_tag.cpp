#include "list/probe_tag.h"

#include <algorithm>

#include "list/folder_code_page.h"
#include "list/probe_batch.h"
#include "list/text_cleaning.h"
#include "platform/code_page.h"
#include "platform/file_read.h"
#include "platform/id3v2_frame_memo.h"
#include "platform/utf16.h"
#include "platform/utf8.h"

namespace {

constexpr int64_t TagSize = 128;

/// The image of a file's last 128 bytes: its last byte lies past the end of
/// the file and stays zero.
TagImage Image_OfTail(const uint8_t* tail) {
  TagImage image{};
  std::copy_n(tail, ProbeTailSize, image.begin());
  return image;
}

/// Whether the file is listed as tagged: by its image, or by the ID3v2 tag
/// whose image waits for its folder's page.
bool Yield_Tagged(const OptionYield& yield) {
  return Has_TagId(yield.Image.data()) || (yield.Pending && yield.Row.Tag.Version != NoTag);
}

void File_Tagged(TagLists& lists, const TagImage& image, const std::u16string& name) {
  ++lists.TaggedCount;
  if (!lists.KeepTagged) return;
  TagEntry entry;
  entry.Image = image;
  Fill_FileName(entry, name, lists.TagEntries.Utf8);
  Add_Tagged(lists.TagEntries, entry);
}

}  // namespace

void Probe_WithOptions(ProbeSlot& slot, int fd, int64_t size, ProbeWorker& worker) {
  OptionProbe& probe = *static_cast<OptionProbe*>(slot.Context);
  if (Reads_Id3v2(*probe.Settings) && !worker.Id3v2Memo) worker.Id3v2Memo.reset(new Id3v2FrameMemo);
  const OpenedFile file{fd, size, probe.Folder, slot.Name, probe.Name, slot.Modified};
  if (!Probe_Options(*probe.Settings, worker.Page, worker.Id3v2Memo.get(), file, probe.Yield, probe.Reason))
    slot.Outcome = ProbeOutcome::Failed;
  else if (!probe.Yield.Whole) slot.Outcome = ProbeOutcome::TooShort;  // cut short since it was measured
  else slot.Outcome = Yield_Tagged(probe.Yield) ? ProbeOutcome::Tagged : ProbeOutcome::Untagged;
}

bool File_Probed(TagLists& lists, const ProbeSlot& slot, const std::u16string& name, std::string& reason,
                 const CodePage* folder_page) {
  const OptionProbe* probe = static_cast<const OptionProbe*>(slot.Context);
  switch (slot.Outcome) {
    case ProbeOutcome::Tagged:
    case ProbeOutcome::Untagged:
      if (probe) Add_Record(lists.CatalogueRows, probe->Yield.CatalogueLine);
      if (slot.Outcome == ProbeOutcome::Untagged) Add_Untagged(lists, name);
      else if (probe) File_Tagged(lists, probe->Yield.Image, name);
      else if (folder_page) File_Tagged(lists, Utf8_Id3v1Image(Image_OfTail(slot.Tail), *folder_page), name);
      else File_Tagged(lists, Image_OfTail(slot.Tail), name);
      return true;
    case ProbeOutcome::Failed:
      reason = probe && !probe->Reason.empty() ? probe->Reason : Probe_FailureText(slot);
      return false;
    default: return true;  // no file, or too short to hold a tag: not listed at all
  }
}

bool Read_Tail(int fd, int64_t length, TagImage& image, bool& whole, std::string& reason) {
  image = TagImage{};
  const int64_t read = Read_Measured(fd, length, length - TagSize, image.data(), TagSize, reason);
  whole = read == TagSize;
  return read >= 0;
}

void Fill_FileName(TagEntry& entry, std::u16string_view name, bool keep_pairs) {
  const std::u16string folded = keep_pairs ? std::u16string(name) : Fold_OutsideBmp(name);
  size_t kept = std::min(folded.size(), FileNameWidth);
  if (kept < folded.size() && Pair_At(folded, kept - 1)) --kept;  // never half a pair
  std::fill(std::copy_n(folded.begin(), kept, entry.FileName.begin()), entry.FileName.end(), u' ');
}

std::u16string Field_Text(const CodePage& page, const TagImage& image, TagField field) {
  const std::span<const uint8_t> bytes = Field_Bytes(image, field);
  if (image[FieldsEncodingOffset] != Utf8Fields) return Ansi_Decode(page, bytes.data(), bytes.size());
  // A text read as far as it goes, but never less than the field's width: one
  // that fits the field reads as it did in a field of that width, zero bytes
  // and all, so it shows, and sorts, as it always did.
  size_t used = bytes.size();
  while (used > field.Width && bytes[used - 1] == 0) --used;
  return Utf8_Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), used));
}
