// Reading the audio formats besides MP3: the texts, cover and properties of a
// fixture of each format (made by fixtures/audio/make_fixtures.sh), damaged
// and foreign files, a failing descriptor, and files that claim more bytes
// than the reading may take.

#include "platform/audio_file.h"
#include "platform/file_search.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/utf8.h"
#include "tests/list/fixtures.h"

namespace {

const std::string Fixtures = AUDIO_FIXTURES "/";

/// The texts every fixture's tag was written with, as UTF-8.
struct Texts {
  std::string Title = "Fixture Title é", Artist = "Fixture Artist", Album = "Fixture Album",
              AlbumArtist = "Fixture Album Artist", Year = "2003", Track = "3", Disc = "1", Genre = "Jazz",
              Composer = "Fixture Composer", Comment = "Fixture comment";
};

/// What a RIFF INFO chunk holds of them (its texts are read as Latin-1, so
/// the fixture's title is plain).
Texts Info_Texts() {
  Texts t;
  t.Title = "Fixture Title";
  t.AlbumArtist = t.Disc = t.Composer = "";
  return t;
}

/// ffmpeg writes an ID3v2 tag's comment as a TXXX frame, which is no comment.
Texts No_Comment() {
  Texts t;
  t.Comment = "";
  return t;
}

struct FormatCase {
  const char* File;
  AudioFormat Format;
  TagVersion Version;
  Texts Expected;
  bool Cover;
  int SampleRate;
  int Channels;
  BitrateMode Mode;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.File; }

// Every fixture is 1.5 s long. The Ogg FLAC one has a PICTURE block, which
// the library's Ogg FLAC reader keeps no trace of. Opus streams play at
// 48 kHz whatever rate went in.
const FormatCase FormatCases[] = {
    {"tone.flac", AudioFormat::Flac, TagXiph, {}, true, 8000, 1, BitrateMode::Unknown},
    {"tone.ogg", AudioFormat::OggVorbis, TagXiph, {}, true, 8000, 1, BitrateMode::Variable},
    {"tone.opus", AudioFormat::Opus, TagXiph, {}, true, 48000, 1, BitrateMode::Unknown},
    {"tone.spx", AudioFormat::Speex, TagXiph, {}, true, 8000, 1, BitrateMode::Unknown},
    {"tone_flac.oga", AudioFormat::Flac, TagXiph, {}, false, 8000, 1, BitrateMode::Unknown},
    {"tone.m4a", AudioFormat::Mp4, TagMp4, {}, true, 44100, 2, BitrateMode::Unknown},
    {"tone.wma", AudioFormat::Wma, TagAsf, {}, true, 16000, 1, BitrateMode::Unknown},
    {"tone_info.wav", AudioFormat::Wav, TagRiffInfo, Info_Texts(), false, 8000, 1, BitrateMode::Constant},
    {"tone_id3.wav", AudioFormat::Wav, TagV2_3, {}, true, 8000, 1, BitrateMode::Constant},
    {"tone.aiff", AudioFormat::Aiff, TagV2_4, No_Comment(), true, 8000, 1, BitrateMode::Constant},
    {"tone.wv", AudioFormat::WavPack, TagApe, {}, true, 8000, 1, BitrateMode::Unknown},
    {"tone.mpc", AudioFormat::Musepack, TagApe, {}, true, 32000, 1, BitrateMode::Unknown},
    {"tone.ape", AudioFormat::Ape, TagApe, {}, true, 8000, 1, BitrateMode::Unknown},
};

struct Reading {
  bool Ok = false;
  TagTexts Tag;
  AudioProperties Properties;
  int64_t BytesRead = 0;
  std::string Reason;
};

Reading Read_Path(const std::string& path, const std::string& name) {
  Reading r;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0) << path;
  struct stat st {};
  fstat(fd, &st);
  r.Ok = Read_AudioFile(fd, st.st_size, name, r.Tag, r.Properties, r.BytesRead, r.Reason);
  close(fd);
  return r;
}

class AudioFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(AudioFormats, ReadsTheTagTheCoverAndTheProperties) {
  const FormatCase& c = GetParam();
  const std::string path = Fixtures + c.File;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0) << path;
  struct stat st {};
  ASSERT_EQ(fstat(fd, &st), 0);
  ASSERT_EQ(lseek(fd, 7, SEEK_SET), 7);
  TagTexts tag;
  AudioProperties p;
  int64_t bytes = 0;
  std::string reason;
  ASSERT_TRUE(Read_AudioFile(fd, st.st_size, c.File, tag, p, bytes, reason)) << reason;
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 7) << "the descriptor's offset moved";
  close(fd);

  EXPECT_EQ(tag.Version, c.Version);
  const Texts& e = c.Expected;
  EXPECT_EQ(Utf8_Encode(tag.Title), e.Title);
  EXPECT_EQ(Utf8_Encode(tag.Artist), e.Artist);
  EXPECT_EQ(Utf8_Encode(tag.Album), e.Album);
  EXPECT_EQ(Utf8_Encode(tag.AlbumArtist), e.AlbumArtist);
  EXPECT_EQ(Utf8_Encode(tag.Year), e.Year);
  EXPECT_EQ(Utf8_Encode(tag.Track), e.Track);
  EXPECT_EQ(Utf8_Encode(tag.Disc), e.Disc);
  EXPECT_EQ(Utf8_Encode(tag.Genre), e.Genre);
  EXPECT_EQ(Utf8_Encode(tag.Composer), e.Composer);
  EXPECT_EQ(Utf8_Encode(tag.Comment), e.Comment);
  EXPECT_EQ(tag.Cover, c.Cover);

  EXPECT_EQ(p.Format, c.Format);
  EXPECT_NEAR(p.DurationMs, 1500, 100);
  EXPECT_EQ(p.SampleRate, c.SampleRate);
  EXPECT_EQ(p.Channels, c.Channels);
  EXPECT_GT(p.Bitrate, 0);
  EXPECT_EQ(p.Mode, c.Mode);
  EXPECT_GT(bytes, 0);
  EXPECT_LE(bytes, AudioFileReadCap);
}

// A file cut short: the first 64 bytes hold no whole tag of any format (some
// hold the whole of the header the properties come from), and half of the
// file must be read without a fault, whatever it still holds.
TEST_P(AudioFormats, ReadsACutFileAsUntagged) {
  const FormatCase& c = GetParam();
  const std::string whole = Read_File(Fixtures + c.File);
  ScopedTempDir dir;
  for (const size_t size : {size_t{0}, size_t{64}, whole.size() / 2}) {
    SCOPED_TRACE(size);
    Write_File(dir.Path + c.File, whole.substr(0, size));
    const Reading r = Read_Path(dir.Path + c.File, c.File);
    EXPECT_TRUE(r.Ok) << r.Reason;
    if (size <= 64) {
      EXPECT_EQ(r.Tag.Version, NoTag);
      EXPECT_TRUE(r.Tag.Title.empty());
      EXPECT_FALSE(r.Tag.Cover);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AudioFormats, testing::ValuesIn(FormatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                           std::string name = info.param.File;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(AudioFileName, KnowsTheExtensionsInAnyCaseButNotMp3) {
  const struct {
    const char* Name;
    bool Audio;
  } cases[] = {
      {"a.flac", true},   {"B.FLAC", true},   {"c.Ogg", true},  {"d.oga", true},   {"e.opus", true},
      {"f.spx", true},    {"g.m4a", true},    {"h.M4B", true},  {"i.wma", true},   {"j.wav", true},
      {"k.aif", true},    {"l.AIFF", true},   {"m.ape", true},  {"n.wv", true},    {"o.mpc", true},
      {"p.mp3", false},   {"q.MP3", false},   {"flac", false},  {"r.flac.txt", false}, {"s.m4", false},
      {"", false},        {"t.mp4", false},   {"u.aac", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Is_AudioFileName(c.Name), c.Audio) << c.Name;
    // The folder search takes exactly the names the reader reads.
    EXPECT_EQ(Name_Matches(c.Name, AudioFilePattern), c.Audio) << c.Name;
  }
}

// Bytes that belong to no format, under the names of several: read as a
// file with no tag, the format said only where the extension alone tells it.
TEST(AudioFileForeign, RandomBytesReadAsUntagged) {
  const struct {
    const char* Name;
    AudioFormat Format;
  } cases[] = {
      {"noise.flac", AudioFormat::Flac}, {"noise.m4a", AudioFormat::Mp4},      {"noise.ogg", AudioFormat::Unknown},
      {"noise.wma", AudioFormat::Wma},   {"noise.ape", AudioFormat::Ape},      {"noise.wv", AudioFormat::WavPack},
      {"noise.mpc", AudioFormat::Musepack}, {"noise.wav", AudioFormat::Wav},   {"noise.aiff", AudioFormat::Aiff},
  };
  std::mt19937 random(7);
  std::string noise(64 * 1024, '\0');
  for (char& ch : noise) ch = static_cast<char>(random());
  ScopedTempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Write_File(dir.Path + c.Name, noise);
    const Reading r = Read_Path(dir.Path + c.Name, c.Name);
    EXPECT_TRUE(r.Ok) << r.Reason;
    EXPECT_EQ(r.Tag.Version, NoTag);
    EXPECT_FALSE(r.Tag.Cover);
    EXPECT_EQ(r.Properties.Format, c.Format);
    EXPECT_EQ(r.Properties.DurationMs, -1);
  }
}

TEST(AudioFileFailure, AReadThatFailsGivesItsReason) {
  // A folder opens for reading, but reading it fails with EISDIR.
  ScopedTempDir dir;
  const int fd = open(dir.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  TagTexts tag;
  AudioProperties p;
  std::string reason;
  EXPECT_FALSE(Read_AudioFile(fd, 4096, "folder.flac", tag, p, reason));
  EXPECT_EQ(reason, std::strerror(EISDIR));
  EXPECT_EQ(tag.Version, NoTag);
  close(fd);
}

/// A sparse file of size bytes (holes read as zeros) with bytes written at
/// the given offsets.
void Write_Sparse(const std::string& path, int64_t size, const std::vector<std::pair<int64_t, std::string>>& parts) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, size), 0);
  for (const auto& [at, bytes] : parts)
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
  close(fd);
}

std::string Big_Endian(uint32_t v, int width) {
  std::string out;
  for (int i = width - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// The library reads a FLAC metadata block whole and searches an APE file for
// its header to the end: files of four times the budget, of picture blocks
// or with the header at their end, are read only up to it.
TEST(AudioFileBudget, AHostileFileIsReadOnlyUpToTheCap) {
  ScopedTempDir dir;
  constexpr int64_t Size = 4 * AudioFileReadCap;
  constexpr uint32_t Block = 0xFFFFFF;  // the longest a FLAC block's size can say
  std::vector<std::pair<int64_t, std::string>> flac;
  const std::string streaminfo = Big_Endian(4096, 2) + Big_Endian(4096, 2) + std::string(6, '\0') +
                                 Big_Endian(8000 << 4, 3) + Big_Endian(15 << 4, 1) + Big_Endian(12000, 4) +
                                 std::string(16, '\0');
  flac.emplace_back(0, "fLaC" + Big_Endian(0, 1) + Big_Endian(34, 3) + streaminfo);
  const int blocks = static_cast<int>(Size / (4 + Block));
  int64_t at = 42;
  for (int i = 0; i < blocks; ++i, at += 4 + Block)
    flac.emplace_back(at, Big_Endian((i == blocks - 1 ? 0x80 : 0) | 6, 1) + Big_Endian(Block, 3));
  Write_Sparse(dir.Path + "pictures.flac", at + 4096, flac);
  Write_Sparse(dir.Path + "far.ape", Size, {{Size - 4096, "MAC "}});

  for (const char* name : {"pictures.flac", "far.ape"}) {
    SCOPED_TRACE(name);
    const Reading r = Read_Path(dir.Path + name, name);
    EXPECT_TRUE(r.Ok) << r.Reason;
    EXPECT_EQ(r.Tag.Version, NoTag);
    EXPECT_GT(r.BytesRead, 0);
    EXPECT_LE(r.BytesRead, AudioFileReadCap);
    EXPECT_LT(r.BytesRead, Size / 2);
  }
}

}  // namespace
