#include "list/probe_tag.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "list/tag_lists.h"
#include "list/text_cleaning.h"
#include "platform/code_page.h"
#include "platform/file_read.h"

namespace {

constexpr int64_t TagSize = 128;

bool Has_TagId(const TagImage& image) {
  return image[0] == 'T' && image[1] == 'A' && image[2] == 'G';
}

void File_Tagged(const TagImage& image, const std::u16string& name) {
  TagEntry& entry = TagEntries[TaggedCount];
  entry.Image = image;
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

bool Probe_Tag(const std::string& path, const std::u16string& name, std::string& reason) {
  int64_t length;
  if (!Regular_FileLength(path, length)) {
    reason = std::strerror(errno);
    return false;
  }
  if (length < TagSize) return true;  // no file, or too short to hold a tag: not listed at all

  // The image's last byte lies past the end of the file and stays zero.
  TagImage image{};
  const int64_t read = Read_FileBytes(path, length - TagSize, image.data(), TagSize);
  if (read < 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (read != TagSize) return true;  // cut short since it was measured

  if (Has_TagId(image)) File_Tagged(image, name);
  else File_Untagged(name);
  return true;
}

void Fill_FileName(TagEntry& entry, std::u16string_view name) {
  const std::u16string folded = Fold_OutsideBmp(name);
  const size_t kept = std::min(folded.size(), FileNameWidth);
  std::fill(std::copy_n(folded.begin(), kept, entry.FileName.begin()), entry.FileName.end(), u' ');
}

std::u16string Field_Text(const TagImage& image, TagField field) {
  return Ansi_Decode(image.data() + field.Offset, field.Width);
}
