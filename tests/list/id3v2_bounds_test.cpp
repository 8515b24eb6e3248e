// What reading one ID3v2 tag may cost, whatever the tag claims: frames the
// record does not read are passed over unread, and a text frame longer than
// the cap, or inflating past it, leaves its field empty without being held.
// The reads run in a child process whose address space is bounded to a little
// above what it starts with, so a tag that asks for more fails the child.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "platform/id3v2_reader.h"
#include "tests/list/child_run.h"
#include "tests/list/fixtures.h"
#include "tests/list/id3v2_cases.h"
#include "tests/list/sanitizers.h"
#include "tools/bench/id3v2_bytes.h"

namespace {


/// What the child may take above its size at the start.
constexpr long Headroom = 300L << 20;

std::string Artist() { return Id3v2_TextFrame(3, "TPE1", "After"); }

/// The bytes of the address space in use.
long Address_Space() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

struct BoundedRead {
  std::string Record;  ///< Record_Text of the tag, or why the child failed
  int64_t BytesRead;
};

/// Reads path's tag in a child bounded to Headroom above its start.
BoundedRead Read_Bounded(const std::string& path) {
  const std::string said = Child_Says(60, [&] {
    const auto most = static_cast<rlim_t>(Address_Space() + Headroom);
    const rlimit bound{most, most};
    setrlimit(RLIMIT_AS, &bound);
    TagTexts tag{};
    int64_t audio_start = 0, bytes_read = 0;
    std::string reason;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    try {
      const bool ok = Read_Id3v2(fd, tag, audio_start, bytes_read, reason);
      return (ok ? Record_Text(tag) : "failed: " + reason) + "\n" + std::to_string(bytes_read);
    } catch (const std::exception& e) {
      return std::string("threw ") + e.what() + "\n-1";
    }
  });
  // A child that did not end well says so after what it wrote, if anything.
  const size_t end = said.find('\n');
  if (end == std::string::npos || said.find_first_not_of("0123456789-", end + 1) != std::string::npos)
    return {said, -1};
  return {said.substr(0, end), std::stoll(said.substr(end + 1))};
}

TEST(Id3v2BoundsTest, AnyTagIsReadWithinABoundedAddressSpace) {
  if (AddressSanitized) GTEST_SKIP() << "the address sanitizer's shadow memory exceeds any bound";
  ScopedTempDir dir;
  const struct {
    const char* Name;
    std::string Tag;
    std::string Record;
    int64_t MostRead;  ///< bytes
  } cases[] = {
      // 100 KB that inflate to 100 MB: the inflation stops at the cap, the title is left out.
      {"a title inflating to 100 MB",
       Id3v2_Tag(3, Compressed_TextFrame23("TIT2", std::string(100 << 20, 'a')) + Artist()),
       "|After||||||ID3v2.3", 1 << 20},
      // Within the cap, a compressed title is read.
      {"a compressed title within the cap",
       Id3v2_Tag(3, Compressed_TextFrame23("TIT2", std::string(1000, 'b')) + Artist()),
       std::string(1000, 'b') + "|After||||||ID3v2.3", 64 << 10},
      // A title past the cap is passed over without being read.
      {"a 64 MB title", Id3v2_Tag(3, Id3v2_Frame(3, "TIT2", '\0' + std::string(64 << 20, 'c')) + Artist()),
       "|After||||||ID3v2.3", 64 << 10},
      {"a title one byte past the cap",
       Id3v2_Tag(3, Id3v2_Frame(3, "TIT2", std::string(Id3v2FrameCap + 7, 'd')) + Artist()),
       "|After||||||ID3v2.3", 64 << 10},
      // A picture is passed over by its size, never read.
      {"a 10 MB picture before the title",
       Id3v2_Tag(3, Id3v2_Frame(3, "APIC", std::string("\0image/jpeg\0\x03\0", 14) + std::string(10 << 20, '\xFF')) +
                        Id3v2_TextFrame(3, "TIT2", "Behind the picture")),
       "Behind the picture|||||||ID3v2.3||||cover", 64 << 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Write_File(dir.Path + "x.mp3", c.Tag + Mpeg_Frames(2));
    const BoundedRead got = Read_Bounded(dir.Path + "x.mp3");
    EXPECT_EQ(c.Record, got.Record);
    EXPECT_GE(got.BytesRead, 10);
    EXPECT_LE(got.BytesRead, c.MostRead) << "of a tag of " << c.Tag.size() << " bytes";
  }
}

}  // namespace
