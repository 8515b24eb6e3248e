/*
 * Builds reproducible folders of small MP3-like files for benchmarks and tests. Make_BenchTree
 * nests album folders under artist folders, Make_BenchFolder puts the files flat in one folder,
 * and both hand a fixed-seed mt19937 to Write_Song, so the same count always gives the same bytes.
 * Write_Song picks from the song number which tags to write, building ID3v2.3 heads with
 * Id3v2_Head and Text_Frame and filling ID3v1 fields through Field.
 */
#include "tools/bench/bench_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>

#include "list/tag_records.h"

namespace {

constexpr int FilesPerFolder = 77;
constexpr int AlbumsPerArtist = 20;

// Zeroes the whole field before copying, so shorter text is NUL-padded and longer text is cut at
// the width with no terminator.
void Field(char* tag, TagField field, const std::string& text) {
  std::memset(tag + field.Offset, 0, field.Width);
  std::memcpy(tag + field.Offset, text.data(), std::min(field.Width, text.size()));
}

/// A text frame of ID3v2.3, Latin-1.
std::string Text_Frame(const char* id, const std::string& text) {
  // The size counts the encoding byte, the last of the three zero bytes after it; only its low two
  // bytes are written, so "(17)" gives 00 00 00 05.
  const size_t size = text.size() + 1;
  return std::string(id, 4) + std::string{0, 0, static_cast<char>(size >> 8), static_cast<char>(size)} +
         std::string(3, '\0') + text;
}

/// An ID3v2.3 tag as taggers write it: a few text frames, then padding.
std::string Id3v2_Head(int64_t n, std::mt19937& random) {
  const std::string frames = Text_Frame("TIT2", "Title " + std::to_string(random() % 100000)) +
                             Text_Frame("TPE1", "Artist " + std::to_string(random() % 1000)) +
                             Text_Frame("TALB", "Album " + std::to_string(n / FilesPerFolder)) +
                             Text_Frame("TRCK", std::to_string(n % FilesPerFolder + 1)) +
                             Text_Frame("TYER", std::to_string(1960 + random() % 60)) +
                             Text_Frame("TCON", "(17)") + std::string(256, '\0');
  const size_t size = frames.size();
  // The header size leaves out the ten header bytes and is split into four 7-bit bytes: 300
  // becomes 0, 0, 2, 44.
  return std::string("ID3\x03\0\0", 6) +
         std::string{static_cast<char>(size >> 21 & 0x7F), static_cast<char>(size >> 14 & 0x7F),
                     static_cast<char>(size >> 7 & 0x7F), static_cast<char>(size & 0x7F)} +
         frames;
}

/// Writes song number n at path: an ID3v2 tag on two in five, 400 bytes of
/// audio, then an ID3v1 tag on four in five.
void Write_Song(const std::string& path, int64_t n, std::mt19937& random) {
  static char audio[400];
  std::memset(audio, 0xFF, sizeof audio);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  // By n modulo 5: 0 gets no tag, 1 and 2 get both tags, 3 and 4 only ID3v1.
  if (n % 5 == 1 || n % 5 == 2) {
    const std::string head = Id3v2_Head(n, random);
    if (write(fd, head.data(), head.size()) < 0) {}
  }
  if (write(fd, audio, sizeof audio) < 0) {}
  if (n % 5 != 0) {
    char tag[128];
    Field(tag, Id, "TAG");
    Field(tag, Title, "Title " + std::to_string(random() % 100000));
    Field(tag, Artist, "Artist " + std::to_string(random() % 1000));
    Field(tag, Album, "Album " + std::to_string(n / FilesPerFolder));
    Field(tag, Year, std::to_string(1960 + random() % 60));
    Field(tag, Comment, n % 3 ? "" : "a comment");
    tag[Tail.Offset] = 12;  // the genre
    if (write(fd, tag, sizeof tag) < 0) {}
  }
  close(fd);
}

std::string Song_Name(int64_t n) {
  return "track" + std::to_string(n % FilesPerFolder) + " song " + std::to_string(n) + ".mp3";
}

}  // namespace

int64_t Make_BenchTree(const std::string& root, int64_t count) {
  std::mt19937 random(42);
  mkdir(root.c_str(), 0755);
  int64_t folders = 0;
  std::string folder;
  for (int64_t n = 0; n < count; ++n) {
    // For count 1600, albums 0 to 20 open here, with artist folders at albums 0 and 20, so 23
    // folders are returned, the root not counted.
    if (n % FilesPerFolder == 0) {
      const int64_t album = n / FilesPerFolder;
      const std::string artist = root + "/artist" + std::to_string(album / AlbumsPerArtist);
      if (album % AlbumsPerArtist == 0) mkdir(artist.c_str(), 0755), ++folders;
      folder = artist + "/album" + std::to_string(album);
      mkdir(folder.c_str(), 0755);
      ++folders;
    }
    Write_Song(folder + "/" + Song_Name(n), n, random);
  }
  return folders;
}

void Make_BenchFolder(const std::string& folder, int64_t count) {
  std::mt19937 random(7);
  mkdir(folder.c_str(), 0755);
  for (int64_t n = 0; n < count; ++n) Write_Song(folder + "/" + Song_Name(n), n, random);
}
