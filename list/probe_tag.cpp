#include "list/probe_tag.h"

#include <algorithm>

#include "list/tag_lists.h"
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
  const size_t kept = std::min(name.size(), FileNameWidth);
  std::fill(std::copy_n(name.begin(), kept, entry.FileName.begin()), entry.FileName.end(), u' ');
  ++TaggedCount;
  TagEntries.emplace_back();
}

void File_Untagged(const std::u16string& name) {
  UntaggedNames[UntaggedCount] = name;
  ++UntaggedCount;
  UntaggedNames.emplace_back();
}

}  // namespace

void Probe_Tag(const std::string& path, const std::u16string& name) {
  const int64_t length = Regular_FileLength(path);
  if (length < TagSize) return;  // too short to hold a tag: not listed at all

  // The image's last byte lies past the end of the file and stays zero.
  TagImage image{};
  if (Read_FileBytes(path, length - TagSize, image.data(), TagSize) != TagSize) return;

  if (Has_TagId(image)) File_Tagged(image, name);
  else File_Untagged(name);
}

std::u16string Field_Text(const TagImage& image, TagField field) {
  return Ansi_Decode(image.data() + field.Offset, field.Width);
}
