// The memo of recent frames: which bytes make a frame's key, that a frame is
// found again only in a tag of the same kind, that a read which finds its
// frames there gives what a fresh parse gives, and that a read fills only
// the memo it is handed.

#include "platform/id3v2_frame_memo.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/list/id3v2_memory_read.h"
#include "tools/bench/id3v2_bytes.h"

namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

size_t Key_Of(const std::string& rest, int version) { return Memo_Key(Bytes(rest), rest.size(), version); }

/// A 2.3 or 2.4 frame header with these size bytes and flags.
std::string Header(const char* id, const std::string& size, int flags = 0) {
  return id + size + std::string{static_cast<char>(flags >> 8), static_cast<char>(flags & 0xFF)};
}

TEST(Id3v2FrameMemoTest, AKeyIsTheWholeFrameWhereNothingElseDecidesWhatItYields) {
  const std::string text(4, 'x'), after = "TPE1";
  const struct {
    const char* Name;
    int Version;
    std::string Rest;  ///< the frame data from the frame on
    size_t Key;
  } cases[] = {
      {"2.2 frame", 2, "TT2" + std::string("\0\0\x04", 3) + text + after, 10},
      {"2.3 frame", 3, Header("TIT2", std::string("\0\0\0\x04", 4)) + text + after, 14},
      {"2.4 frame", 4, Header("TIT2", std::string("\0\0\0\x04", 4)) + text + after, 14},
      {"the longest frame kept", 3, Header("TIT2", std::string("\0\0\0\x96", 4)) + std::string(150, 'x'), 160},
      // Too long to be worth keeping: long texts rarely come back.
      {"one byte longer", 3, Header("TIT2", std::string("\0\0\0\x97", 4)) + std::string(151, 'x'), 0},
      // The library checks a 2.4 size above 127 against the bytes after the
      // frame, and may take it as a plain number instead.
      {"2.4 size above 127", 4, Header("TIT2", std::string("\0\0\x01\x00", 4)) + std::string(128, 'x'), 0},
      {"2.4 size not synchsafe", 4, Header("TIT2", std::string("\0\0\0\x80", 4)) + std::string(128, 'x'), 0},
      // Flags make the library read lengths from the body, or decode it.
      {"2.3 compressed", 3, Header("TIT2", std::string("\0\0\0\x04", 4), 0x0080) + text, 0},
      {"2.4 unsynchronised frame", 4, Header("TIT2", std::string("\0\0\0\x04", 4), 0x0002) + text, 0},
      {"2.4 data length", 4, Header("TIT2", std::string("\0\0\0\x04", 4), 0x0001) + text, 0},
      {"cut short", 3, Header("TIT2", std::string("\0\0\0\x08", 4)) + text, 0},
      {"size zero", 3, Header("TIT2", std::string(4, '\0')) + after, 0},
      {"shorter than a header", 3, "TIT2\0\0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Key, Key_Of(c.Rest, c.Version));
  }
}

TEST(Id3v2FrameMemoTest, AFrameIsFoundOnlyInTheContextItWasKeptIn) {
  const std::string frame = Id3v2_TextFrame(4, "TIT2", "kept in a plain 2.4 tag");
  const size_t key = Key_Of(frame, 4);
  ASSERT_EQ(frame.size(), key);
  const FrameYield kept{static_cast<uint32_t>(frame.size()), TitleFrame, u"kept in a plain 2.4 tag"};
  const auto memo = std::make_unique<Id3v2FrameMemo>();
  Memo_Keep(*memo, Bytes(frame), key, 4, kept);
  const struct {
    const char* Name;
    uint8_t Context;
    bool Found;
  } contexts[] = {
      {"the same kind of tag", 4, true},
      {"an unsynchronised 2.4 tag", 0x84, false},
      {"a 2.3 tag", 3, false},
      {"an unsynchronised 2.3 tag", 0x83, false},
  };
  for (const auto& c : contexts) {
    SCOPED_TRACE(c.Name);
    FrameYield found{};
    EXPECT_EQ(c.Found, Memo_Find(*memo, Bytes(frame), key, c.Context, found));
    if (c.Found) {
      EXPECT_EQ(kept.Bytes, found.Bytes);
      EXPECT_EQ(kept.Kind, found.Kind);
      EXPECT_EQ(kept.Text, found.Text);
    }
  }
  // Other bytes of the same length are another frame.
  std::string other = frame;
  other.back() = '!';
  FrameYield found{};
  EXPECT_FALSE(Memo_Find(*memo, Bytes(other), key, 4, found));
}

TEST(Id3v2FrameMemoTest, AReadThatMeetsAKeptFrameGivesTheRecordOfAFreshParse) {
  const std::string artist = Id3v2_TextFrame(3, "TPE1", "Björk");
  // Year frames of 2.4 stay TYER, of 2.3 become the date: the same bytes
  // count for another field.
  const std::string year = Id3v2_TextFrame(4, "TYER", "1997"), date = Id3v2_TextFrame(4, "TDRC", "2001");
  // Unsynchronisation of a 2.4 tag takes the zero after 0xFF out of the frame.
  const std::string ff00 = Id3v2_Frame(4, "TIT2", std::string("\0\xFF\0\xE0", 4));
  const struct {
    const char* Name;
    std::string First, Second;  ///< whole files, read in this order
    std::string Shared;         ///< a frame of both
    int SecondVersion;
    uint8_t SecondContext;
    bool SharedFound;  ///< whether the second read finds the shared frame kept
    const char* Record;  ///< of the second file
  } cases[] = {
      {"the same kind of tag", Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Jóga") + artist),
       Id3v2_Tag(3, artist + Id3v2_TextFrame(3, "TIT2", "Hunter")), artist, 3, 3, true,
       "Hunter|Björk||||||ID3v2.3"},
      {"a 2.4 tag's year frame, then in a 2.3 tag", Id3v2_Tag(4, year + date), Id3v2_Tag(3, year + date), year, 3, 3,
       false, "|||1997||||ID3v2.3"},
      {"a plain 2.4 tag's frame, then in an unsynchronised one", Id3v2_Tag(4, ff00), Id3v2_Tag(4, ff00, 0x80), ff00, 4,
       0x84, false, "ÿà|||||||ID3v2.4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto memo = std::make_unique<Id3v2FrameMemo>();
    ASSERT_TRUE(Read_Id3v2Bytes(c.First, memo.get()).Ok);
    FrameYield found{};
    const size_t key = Key_Of(c.Shared, c.SecondVersion);
    ASSERT_NE(0u, key);
    EXPECT_EQ(c.SharedFound, Memo_Find(*memo, Bytes(c.Shared), key, c.SecondContext, found));
    const MemoryRead through_memo = Read_Id3v2Bytes(c.Second, memo.get());
    const MemoryRead fresh = Read_Id3v2Bytes(c.Second, nullptr);
    EXPECT_EQ(c.Record, Record_Text(fresh.Tag));
    EXPECT_TRUE(Same_Record(fresh.Tag, through_memo.Tag)) << Record_Text(through_memo.Tag);
  }
}

TEST(Id3v2FrameMemoTest, AReadFillsOnlyTheMemoItIsHanded) {
  const std::string frame = Id3v2_TextFrame(3, "TIT2", "kept by one worker");
  const size_t key = Key_Of(frame, 3);
  ASSERT_NE(0u, key);
  const auto mine = std::make_unique<Id3v2FrameMemo>(), other = std::make_unique<Id3v2FrameMemo>();
  ASSERT_TRUE(Read_Id3v2Bytes(Id3v2_Tag(3, frame), mine.get()).Ok);
  FrameYield found{};
  EXPECT_TRUE(Memo_Find(*mine, Bytes(frame), key, 3, found));
  EXPECT_EQ(u"kept by one worker", found.Text);
  EXPECT_FALSE(Memo_Find(*other, Bytes(frame), key, 3, found));
  // A read with no memo leaves every memo alone.
  const std::string unseen = Id3v2_TextFrame(3, "TIT2", "read with no memo");
  ASSERT_TRUE(Read_Id3v2Bytes(Id3v2_Tag(3, unseen), nullptr).Ok);
  EXPECT_FALSE(Memo_Find(*mine, Bytes(unseen), Key_Of(unseen, 3), 3, found));
}

}  // namespace
