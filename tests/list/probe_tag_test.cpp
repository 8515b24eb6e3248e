/*
 * Tests the probe of one entry and how its result is filed into the tag lists. Each test writes
 * files into a scratch folder, runs Probe_Entry on a slot as the job does, then passes the slot to
 * File_Probed, which counts the file as tagged or untagged or passes it over by the last 128
 * bytes. The tag lists are built from the settings, so a test that changes a setting builds them
 * again before it probes. Other tests call Fill_FileName, which fits a name to 30 places, and
 * Field_Text, which decodes one field of a tag image, and check the ID3v2 frame memo that each
 * worker keeps.
 */
#include "list/probe_tag.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "list/settings.h"
#include "list/tag_lists.h"
#include "platform/code_page.h"
#include "platform/id3v2_frame_memo.h"
#include "platform/probe_step.h"
#include "tests/list/fixtures.h"
#include "tools/bench/id3v2_bytes.h"

namespace {

using namespace std::string_literals;

class ProbeTagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Create_TagLists, because the lists are shaped by the settings they are built
    // from; with this flag the untagged files are counted and their names kept.
    Settings.ExportOnlyFilename = True;  // the untagged names are kept
    Create_TagLists(Lists, Settings);
  }

  /// Probes the file name in the scratch folder and files what it found, as
  /// the job does; false when it could not be read.
  bool Probe(const std::string& name) {
    const std::string path = Dir.Path + name;
    // A fresh slot each time: Pending, error 0, relative to the working folder, so no earlier
    // outcome is carried over.
    ProbeSlot slot{AT_FDCWD, path.c_str(), ProbeOutcome::Pending, 0, {}};
    ProbeWorker worker;
    Probe_Entry(slot, worker);
    // The name is passed in UTF-16; Reason holds the text of the last failure, and the result is
    // false only when the entry could not be read.
    return File_Probed(Lists, slot, Utf8(name), Reason);
  }
  // Widens each byte to one unit, which gives the right name only for ASCII, and every name passed
  // here is ASCII.
  static std::u16string Utf8(const std::string& s) { return std::u16string(s.begin(), s.end()); }

  ScopedTempDir Dir;
  std::string Reason;
  ListSettings Settings;
  TagLists Lists;
};

enum Filed { Tagged, Untagged, NotListed };

TEST_F(ProbeTagTest, FilesByTheLast128Bytes) {
  const std::string tag = Tag_Bytes("Song", "Band");
  const struct {
    const char* Name;
    std::string Content;
    Filed Expected;
  } cases[] = {
      {"empty.mp3", "", NotListed},
      {"127.mp3", std::string(127, 'x'), NotListed},
      {"127tag.mp3", tag.substr(0, 127), NotListed},
      {"128tag.mp3", tag, Tagged},                          // the whole file is the tag
      {"audio+tag.mp3", std::string(5000, '\xFF') + tag, Tagged},
      {"lowercase-g.mp3", "TAg" + tag.substr(3), Untagged},
      {"tag-not-at-end.mp3", tag + "x", Untagged},
      {"128plain.mp3", std::string(128, 'x'), Untagged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Built again for each case, so each count starts at zero and the case can expect 0 or 1.
    Create_TagLists(Lists, Settings);
    Write_File(Dir.Path + c.Name, c.Content);
    // The 127-byte cases return true as well: a file too short to hold a tag is passed over, not
    // failed.
    EXPECT_TRUE(Probe(c.Name));  // a short file is passed over, no failure
    EXPECT_EQ(c.Expected == Tagged ? 1 : 0, Lists.TaggedCount);
    EXPECT_EQ(c.Expected == Untagged ? 1 : 0, Lists.UntaggedCount);
  }
}

// Without -2 even the full catalogue makes no memo; with -2 the first file makes it and the second
// reuses the same one.
TEST_F(ProbeTagTest, AWorkerMakesItsFrameMemoOnlyWhenAHookReadsATag) {
  Write_File(Dir.Path + "v2.mp3",
             Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Memo")) + std::string(300, '\x55') + Tag_Bytes("Old", "Band"));
  const std::string path = Dir.Path + "v2.mp3";
  const struct {
    const char* Name;
    Flag ReadId3v2;
    int OutputFormat;
    bool Memo;
  } runs[] = {
      {"the full catalogue without -2", False, 5, false}, {"-2", True, 0, true}, {"-2, catalogue", True, 5, true}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.Name);
    Settings.ReadId3v2 = run.ReadId3v2;
    Settings.OutputFormat = run.OutputFormat;
    ProbeWorker worker;
    // Two files through one worker, so the second can be checked against the memo the first one
    // made.
    for (int file = 0; file < 2; ++file) {
      OptionProbe probe{&Settings, Dir.Path, u"v2.mp3", {}, {}};
      ProbeSlot slot{AT_FDCWD, path.c_str(), ProbeOutcome::Pending, 0, {}};
      slot.Opened = Probe_WithOptions;
      slot.Context = &probe;
      const Id3v2FrameMemo* before = worker.Id3v2Memo.get();
      Probe_Entry(slot, worker);
      EXPECT_EQ(ProbeOutcome::Tagged, slot.Outcome);
      EXPECT_EQ(run.Memo, worker.Id3v2Memo != nullptr);
      if (file == 1) {
        EXPECT_EQ(before, worker.Id3v2Memo.get()) << "one memo a worker, kept from file to file";
      }
      // Bytes 3 to 6 of the image are the first four of the title, right after "TAG": with -2 the
      // ID3v2 title "Memo" is written over the ID3v1 "Old", which is followed by a zero.
      const std::string title(probe.Yield.Image.begin() + 3, probe.Yield.Image.begin() + 7);
      EXPECT_EQ(run.ReadId3v2 == True ? "Memo" : "Old\0"s, title);
    }
  }
}

TEST_F(ProbeTagTest, ImageIsTheFilesTailAndOneZeroByte) {
  const std::string tag = Tag_Bytes("Title", "Artist", "Album", "1999", "Comment", 7);
  Write_File(Dir.Path + "a.mp3", std::string(300, '\x55') + tag);
  Probe("a.mp3");
  ASSERT_EQ(1, Lists.TaggedCount);
  const TagImage image = Tagged_Entry(Lists.TagEntries, 0).Image;
  // The image holds 129 bytes: the 128-byte tag, copied as read, and one zero after it.
  EXPECT_EQ(tag + '\0', std::string(image.begin(), image.end()));
}

TEST_F(ProbeTagTest, FileNameIsPaddedOrCutTo30Characters) {
  Settings.OutputFormat = 2;  // a layout that shows the file names, so they are kept
  Create_TagLists(Lists, Settings);
  const std::string tag = Tag_Bytes("t", "a");
  const std::string long_name = "abcdefghijklmnopqrstuvwxyz0123456789.mp3";  // 40 characters
  Write_File(Dir.Path + "short.mp3", tag);
  Write_File(Dir.Path + long_name, tag);
  Write_File(Dir.Path + "untagged" + long_name, std::string(200, 'x'));
  Probe("short.mp3");
  Probe(long_name);
  Probe("untagged" + long_name);
  ASSERT_EQ(2, Lists.TaggedCount);
  const TagEntry first = Tagged_Entry(Lists.TagEntries, 0), second = Tagged_Entry(Lists.TagEntries, 1);
  // "short.mp3" is 9 units, so 21 spaces pad it to 30.
  EXPECT_EQ(u"short.mp3" + std::u16string(21, u' '), std::u16string(first.FileName.begin(), first.FileName.end()));
  EXPECT_EQ(Utf8(long_name.substr(0, 30)), std::u16string(second.FileName.begin(), second.FileName.end()));
  // Only the names of tagged entries are cut to 30; the untagged one keeps all 48 characters.
  EXPECT_EQ(Utf8("untagged" + long_name), Lists.UntaggedNames[0]);  // untagged names stay whole
}

TEST_F(ProbeTagTest, CharacterOutsideTheBmpTakesOnePlaceOfTheFileName) {
  TagEntry entry{};
  // A note (U+1F3B5) and a CJK Extension B character (U+20000), then 29 letters.
  Fill_FileName(entry, u"\U0001F3B5\U00020000" + std::u16string(29, u'x'));
  // Each pair takes one place as "?": 2 places and 28 of the 29 letters make 30, so the last
  // letter is cut.
  EXPECT_EQ(u"??" + std::u16string(28, u'x'), std::u16string(entry.FileName.begin(), entry.FileName.end()));
  Fill_FileName(entry, u"a\U0001F3B5b");
  EXPECT_EQ(u"a?b" + std::u16string(27, u' '), std::u16string(entry.FileName.begin(), entry.FileName.end()));
}

TEST_F(ProbeTagTest, AUtf8ListKeepsThePairsOfTheFileNameWhole) {
  const std::u16string note = u"\U0001F3B5";
  const struct {
    std::u16string Name;
    std::u16string Kept;  ///< 30 units
  } cases[] = {
      {note + u"\U00020000" + std::u16string(29, u'x'), note + u"\U00020000" + std::u16string(26, u'x')},
      {u"a" + note + u"b", u"a" + note + u"b" + std::u16string(26, u' ')},
      {std::u16string(29, u'x') + note, std::u16string(29, u'x') + u' '},  // never half a pair
      {std::u16string(28, u'x') + note + u"y", std::u16string(28, u'x') + note},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.Name));
    TagEntry entry{};
    Fill_FileName(entry, c.Name, true);
    EXPECT_EQ(c.Kept, std::u16string(entry.FileName.begin(), entry.FileName.end()));
  }
}

TEST_F(ProbeTagTest, TaggedFilesAreHeldOnceAndNamesEndInOneEmptySlot) {
  const std::string tag = Tag_Bytes("t", "a");
  for (const char* name : {"t1.mp3", "u1.mp3", "t2.mp3", "u2.mp3", "t3.mp3"}) {
    Write_File(Dir.Path + name, name[0] == 't' ? tag : std::string(200, 'x'));
    Probe(name);
  }
  EXPECT_EQ(3, Lists.TaggedCount);
  EXPECT_EQ(2, Lists.UntaggedCount);
  // Tagged files are held once each, in the order they were probed.
  ASSERT_EQ(3u, Tagged_Size(Lists.TagEntries));
  ASSERT_EQ(3u, Lists.UntaggedNames.size());
  // Two names and one empty slot after them, so there are three.
  EXPECT_EQ(u"", Lists.UntaggedNames[2]);
  EXPECT_EQ(u"u1.mp3", Lists.UntaggedNames[0]);
  EXPECT_EQ(u"u2.mp3", Lists.UntaggedNames[1]);
}

TEST_F(ProbeTagTest, NeverOpensWhatIsNotARegularFile) {
  // A FIFO would block an open for reading until a writer came; each of these
  // must be passed over at once and counted nowhere.
  ASSERT_EQ(0, mkfifo((Dir.Path + "fifo.mp3").c_str(), 0644));
  Make_Folders(Dir.Path + "folder.mp3");
  ASSERT_EQ(0, symlink("missing", (Dir.Path + "dangling.mp3").c_str()));
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = Dir.Path + "socket.mp3";
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address));
  for (const char* name : {"fifo.mp3", "folder.mp3", "dangling.mp3", "socket.mp3", "gone.mp3"}) {
    SCOPED_TRACE(name);
    // Passed over by design, no failure; only a file that has vanished is one.
    EXPECT_EQ(std::string(name) != "gone.mp3", Probe(name));
    EXPECT_EQ(0, Lists.TaggedCount);
    EXPECT_EQ(0, Lists.UntaggedCount);
  }
  // Reason is set only by the failure, gone.mp3.
  EXPECT_EQ("No such file or directory", Reason);
  close(sock);
}

TEST_F(ProbeTagTest, FollowsLinksToRegularFiles) {
  Write_File(Dir.Path + "real.mp3", Tag_Bytes("t", "a"));
  ASSERT_EQ(0, symlink("real.mp3", (Dir.Path + "link.mp3").c_str()));
  Probe("link.mp3");
  EXPECT_EQ(1, Lists.TaggedCount);
}

TEST_F(ProbeTagTest, ReadsTheTagOfAFileOver4GiB) {
  // Lengths are 64-bit: the tail of a large (sparse) file is found like any other.
  const std::string path = Dir.Path + "huge.mp3";
  Write_File(path, "");
  // 5 GiB plus 128: the tag starts past every 32-bit offset.
  const off_t length = (off_t{5} << 30) + 128;
  // Growing an empty file this way leaves a hole that takes no disk space; the tag is then written
  // into the last 128 bytes.
  if (truncate(path.c_str(), length - 128) != 0) GTEST_SKIP() << "no sparse files here";
  FILE* f = fopen(path.c_str(), "r+b");
  ASSERT_NE(nullptr, f);
  fseeko(f, length - 128, SEEK_SET);
  const std::string tag = Tag_Bytes("Big", "File");
  fwrite(tag.data(), 1, tag.size(), f);
  fclose(f);
  Probe("huge.mp3");
  ASSERT_EQ(1, Lists.TaggedCount);
  // The title field is 30 units: "Big" and 27 zeros.
  EXPECT_EQ(u"Big"s + std::u16string(27, u'\0'), Field_Text(CodePage{}, Tagged_Entry(Lists.TagEntries, 0).Image, Title));
}

TEST_F(ProbeTagTest, FieldTextDecodesEveryByteOfTheField) {
  TagImage image{};
  const std::string tag = Tag_Bytes("Caf\xE9", "", "", "2001", std::string(28, ' ') + '\0' + '\x05');
  std::copy(tag.begin(), tag.end(), image.begin());
  // Every byte of the field is decoded, the zeros too: 0xE9 becomes U+00E9 here, and 26 zeros
  // follow.
  EXPECT_EQ(u"Caf\u00E9"s + std::u16string(26, u'\0'), Field_Text(CodePage{}, image, Title));
  EXPECT_EQ(std::u16string(30, u'\0'), Field_Text(CodePage{}, image, Artist));
  EXPECT_EQ(u"2001", Field_Text(CodePage{}, image, Year));
  // Bytes after a zero are kept as well: the zero and the 0x05 stay as the last two units of the
  // 30.
  EXPECT_EQ(std::u16string(28, u' ') + u'\0' + u'\x05', Field_Text(CodePage{}, image, Comment));
  EXPECT_EQ(u"TAG", Field_Text(CodePage{}, image, Id));
}

}  // namespace
