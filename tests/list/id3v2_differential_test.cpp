// The ID3v2 reader, which walks a tag's frames itself and keeps a memo of
// recent frames, against the tag library's own tag object reading the same
// bytes (tests/list/id3v2_oracle.h): the shared cases, the fuzz corpora and
// random tags must give the same record and the same start of the audio,
// with the memo bypassed, filled, and hit. Files with frames the reader mends where the library errs (named in
// the oracle's faults, and each a case of tests/list/id3v2_cases.cpp) are
// checked for the memo alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>

#include "tests/list/id3v2_cases.h"
#include "tests/list/id3v2_memory_read.h"
#include "tests/list/id3v2_oracle.h"
#include "tests/list/id3v2_random_tags.h"
#include "tools/bench/id3v2_bytes.h"

namespace {

/// Random tags a run checks: enough to meet every flag and fault many
/// times over, few enough for a run under the address sanitizer.
constexpr int RandomFiles = 3000;

/// The most of a file the reader may read: the header, and the body the
/// header announces as far as the file holds it.
int64_t Tag_Bound(const std::string& file) {
  const auto at = [&](size_t i) { return static_cast<int64_t>(static_cast<uint8_t>(file[i]) & 0x7F); };
  const int64_t size = static_cast<int64_t>(file.size());
  if (size < 10 || file.compare(0, 3, "ID3") != 0) return std::min<int64_t>(size, 10);
  return std::min(size, 10 + (at(6) << 21 | at(7) << 14 | at(8) << 7 | at(9)));
}

std::string Head_InHex(const std::string& file) {
  std::ostringstream out;
  for (size_t i = 0; i < std::min<size_t>(file.size(), 96); ++i)
    out << "0123456789abcdef"[static_cast<uint8_t>(file[i]) >> 4] << "0123456789abcdef"[file[i] & 0xF]
        << (i % 16 == 15 ? "\n" : " ");
  return out.str();
}

class Id3v2DifferentialTest : public ::testing::Test {
 protected:
  /// Reads file through the oracle and through the reader three times: the
  /// memo bypassed, then used twice, the second read finding in the memo
  /// every frame the first kept. Any disagreement is a failure. Where the
  /// audio starts is the header's to say, whatever the faults.
  void Check(const std::string& name, const std::string& file) {
    std::vector<LibraryFault> faults;
    int64_t audio_start = 0;
    const TagTexts expected = Oracle_Record(file, faults, audio_start);
    bool compared = true;
    std::array<bool, LibraryFaults> met{};
    for (LibraryFault fault : faults) met[fault] = true;
    for (int fault = 0; fault < LibraryFaults; ++fault) {
      FaultCounts[fault] += met[fault];
      compared = compared && !(met[fault] && fault >= FirstUncomparedFault);
    }
    const MemoryRead reads[] = {Read_Id3v2Bytes(file, nullptr), Read_Id3v2Bytes(file, Memo.get()),
                                Read_Id3v2Bytes(file, Memo.get())};
    const char* const read_names[] = {"memo bypassed", "memo filled", "memo hit"};
    for (int i = 0; i < 3; ++i) {
      // Where the library's record is no test, the memo still must not
      // change what a fresh parse gives.
      const TagTexts& wanted = compared ? expected : reads[0].Tag;
      const bool agrees = reads[i].Ok && Same_Record(wanted, reads[i].Tag) && reads[i].AudioStart == audio_start &&
                          reads[i].BytesRead <= Tag_Bound(file);
      if (!agrees && ++Disagreements <= 10)
        ADD_FAILURE() << name << ", " << read_names[i] << "\n  library: " << Record_Text(expected) << ", audio at "
                      << audio_start << "\n  reader:  " << Record_Text(reads[i].Tag) << ", audio at "
                      << reads[i].AudioStart << "\n  read " << reads[i].BytesRead << " bytes of at most "
                      << Tag_Bound(file) << "\n" << Head_InHex(file);
    }
    ++Files;
  }

  void TearDown() override {
    EXPECT_EQ(0, Disagreements) << "of " << Files << " files";
    std::printf("%d files; the library's tag object given the tag as the standard reads it, or not compared:",
                Files);
    for (int fault = 0; fault < LibraryFaults; ++fault)
      std::printf(" %s %d;", LibraryFaultNames[fault], FaultCounts[fault]);
    std::printf("\n");
  }

  std::unique_ptr<Id3v2FrameMemo> Memo = std::make_unique<Id3v2FrameMemo>();
  int Files = 0;
  int Disagreements = 0;
  std::array<int, LibraryFaults> FaultCounts{};
};

TEST_F(Id3v2DifferentialTest, TheSharedCasesReadAsTheLibraryReadsThem) {
  for (const Id3v2Case& c : Id3v2_Cases()) Check(c.Name, c.Content);
}

TEST_F(Id3v2DifferentialTest, TheFuzzCorporaReadAsTheLibraryReadsThem) {
  for (const char* corpus : {ID3V2_FUZZ_CORPORA "/id3v2_corpus", ID3V2_FUZZ_CORPORA "/corpus"}) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) paths.push_back(entry.path());
    ASSERT_FALSE(paths.empty()) << corpus;
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
      std::ifstream in(path, std::ios::binary);
      Check(path.filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
}

TEST_F(Id3v2DifferentialTest, RandomTagsReadAsTheLibraryReadsThem) {
  std::mt19937 random(20261213);
  for (int i = 0; i < RandomFiles; ++i) Check("random tag " + std::to_string(i), Random_Id3v2File(random));
}

}  // namespace
