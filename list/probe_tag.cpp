#include "list/probe_tag.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "list/probe_options.h"
#include "list/tag_lists.h"
#include "list/text_cleaning.h"
#include "platform/code_page.h"
#include "platform/file_read.h"
#include "platform/utf8.h"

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

bool Probe_Tag(const std::string& path, const std::u16string& name, std::string& reason,
               std::string_view folder) {
  int64_t length;
  if (!Regular_FileLength(path, length)) {
    reason = std::strerror(errno);
    return false;
  }
  if (length < TagSize) return true;  // no file, or too short to hold a tag: not listed at all

  const int fd = Open_ForReading(path);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  OptionYield yield{};
  const bool ok = Options_InForce() ? Probe_Options(fd, length, folder, name, yield, reason)
                                    : Read_Tail(fd, length, yield.Image, yield.Whole, reason);
  close(fd);
  if (!ok) return false;
  if (!yield.Whole) return true;  // cut short since it was measured

  CatalogueRows += yield.CatalogueLine;
  if (Has_TagId(yield.Image)) File_Tagged(yield.Image, name);
  else File_Untagged(name);
  return true;
}

bool Read_Tail(int fd, int64_t length, TagImage& image, bool& whole, std::string& reason) {
  image.fill(0);
  const int64_t read = Read_FdBytes(fd, length - TagSize, image.data(), TagSize);
  if (read < 0) reason = std::strerror(errno);
  whole = read == TagSize;
  return read >= 0;
}

void Fill_FileName(TagEntry& entry, std::u16string_view name) {
  const std::u16string folded = Fold_OutsideBmp(name);
  const size_t kept = std::min(folded.size(), FileNameWidth);
  std::fill(std::copy_n(folded.begin(), kept, entry.FileName.begin()), entry.FileName.end(), u' ');
}

std::u16string Field_Text(const TagImage& image, TagField field) {
  const uint8_t* bytes = image.data() + field.Offset;
  if (image[FieldsEncodingOffset] == Utf8Fields)
    return Utf8_Decode(std::string_view(reinterpret_cast<const char*>(bytes), field.Width));
  return Ansi_Decode(bytes, field.Width);
}
