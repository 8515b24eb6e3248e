#include "list/probe_tag.h"

#include <fcntl.h>

#include <algorithm>

#include "list/probe_batch.h"
#include "list/tag_lists.h"
#include "list/text_cleaning.h"
#include "platform/code_page.h"
#include "platform/probe_entry.h"

namespace {

void File_Tagged(const uint8_t* tail, const std::u16string& name) {
  TagEntry& entry = TagEntries[TaggedCount];
  // The image's last byte lies past the end of the file and stays zero.
  std::copy_n(tail, ProbeTailSize, entry.Image.begin());
  entry.Image[ProbeTailSize] = 0;
  Fill_FileName(entry, name);
  ++TaggedCount;
  TagEntries.emplace_back();
}

void File_Untagged(const std::u16string& name) {
  UntaggedNames[UntaggedCount] = name;
  ++UntaggedCount;
  UntaggedNames.emplace_back();
}

}  // namespace

bool File_Probed(const ProbeSlot& slot, const std::u16string& name, std::string& reason) {
  switch (slot.Outcome) {
    case ProbeOutcome::Tagged: File_Tagged(slot.Tail, name); return true;
    case ProbeOutcome::Untagged: File_Untagged(name); return true;
    case ProbeOutcome::Failed: reason = Probe_FailureText(slot); return false;
    default: return true;  // no file, or too short to hold a tag: not listed at all
  }
}

bool Probe_Tag(const std::string& path, const std::u16string& name, std::string& reason) {
  ProbeSlot slot{AT_FDCWD, path.c_str(), ProbeOutcome::Pending, 0, {}};
  Probe_Entry(slot);
  return File_Probed(slot, name, reason);
}

void Fill_FileName(TagEntry& entry, std::u16string_view name) {
  const std::u16string folded = Fold_OutsideBmp(name);
  const size_t kept = std::min(folded.size(), FileNameWidth);
  std::fill(std::copy_n(folded.begin(), kept, entry.FileName.begin()), entry.FileName.end(), u' ');
}

std::u16string Field_Text(const TagImage& image, TagField field) {
  return Ansi_Decode(image.data() + field.Offset, field.Width);
}
