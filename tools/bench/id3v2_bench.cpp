// Measures what reading the ID3v2 tag at the head of each file costs against
// the plain probe of its last 128 bytes, on a warm cache. Not a test: it
// prints figures.
//
//   id3v2_bench [--files N] [--root DIR] [--repeat K]
// (DIR must exist and is left filled; without it a temporary folder is used and removed.)
//
// Each kind of file gets a folder of N files: small ID3v2.3 tags (a few text
// frames and 1 KiB of padding, as taggers write them), tags holding a 64 KiB
// picture, and files with no ID3v2 tag; every file has audio and an ID3v1 tag.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "list/tag_records.h"
#include "platform/probe_step.h"
#include "platform/id3v2_frame_memo.h"
#include "platform/id3v2_reader.h"
#include "tools/bench/id3v2_bytes.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Id3v1(int i) {
  std::string tag(128, '\0');
  tag.replace(Id.Offset, Id.Width, "TAG");
  const std::string title = "Title " + std::to_string(i);
  tag.replace(Title.Offset, title.size(), title);
  return tag;
}

std::string Id3v2(int i, size_t picture_bytes) {
  std::string frames = Id3v2_TextFrame(3, "TIT2", "Title " + std::to_string(i)) +
                       Id3v2_TextFrame(3, "TPE1", "Artist " + std::to_string(i % 97)) +
                       Id3v2_TextFrame(3, "TALB", "Album " + std::to_string(i % 13)) +
                       Id3v2_TextFrame(3, "TYER", "1997") + Id3v2_TextFrame(3, "TRCK", "3/12") +
                       Id3v2_TextFrame(3, "TCON", "(17)") + Id3v2_CommentFrame(3, "", "ripped");
  if (picture_bytes > 0)
    frames += Id3v2_Frame(3, "APIC", std::string("\0image/jpeg\0\x03\0", 14) + std::string(picture_bytes, '\x55'));
  return Id3v2_Tag(3, frames + std::string(1024, '\0'));
}

void Make_Folder(const std::string& folder, int files, int kind) {
  mkdir(folder.c_str(), 0755);
  const std::string audio = Mpeg_Frames(40);  // about 16 KiB
  for (int i = 0; i < files; ++i) {
    const std::string head = kind == 0 ? Id3v2(i, 0) : kind == 1 ? Id3v2(i, 64 * 1024) : "";
    const std::string bytes = head + audio + Id3v1(i);
    const std::string path = folder + "/" + std::to_string(i) + ".mp3";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::perror(path.c_str());
      std::exit(1);
    }
    close(fd);
  }
}

/// The job's probe today: measure the file, read its last 128 bytes.
bool Tail_Probe(const std::string& path) {
  ProbeSlot slot{AT_FDCWD, path.c_str(), ProbeOutcome::Pending, 0, {}};
  ProbeWorker worker;
  Probe_Entry(slot, worker);
  return slot.Outcome == ProbeOutcome::Tagged || slot.Outcome == ProbeOutcome::Untagged;
}

/// The probe with ID3v2: one open, the head through the reader, then the tail
/// for the files that have no ID3v2 tag to fall back on.
bool Head_And_Tail_Probe(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  TagTexts tag;
  int64_t audio_start = 0, bytes_read = 0;
  std::string reason;
  // The bench runs on one thread, which keeps one memo as a probe worker does.
  static Id3v2FrameMemo* const memo = new Id3v2FrameMemo;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && Read_Id3v2(fd, st.st_size, tag, audio_start, bytes_read, reason, memo);
  if (ok && tag.Version == NoTag) {
    uint8_t tail[128];
    ok = st.st_size >= 128 && pread(fd, tail, 128, st.st_size - 128) == 128;
  }
  close(fd);
  return ok;
}

/// The best of repeat passes over the folder's files, in nanoseconds a file.
double Ns_PerFile(const std::string& folder, int files, int repeat, bool (*probe)(const std::string&)) {
  double best = 1e30;
  for (int r = 0; r < repeat; ++r) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < files; ++i) {
      if (!probe(folder + "/" + std::to_string(i) + ".mp3")) {
        std::fprintf(stderr, "probe failed in %s\n", folder.c_str());
        std::exit(1);
      }
    }
    best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / files);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  int files = 20000;
  int repeat = 5;
  std::string root;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--files")) files = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--repeat")) repeat = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--root")) root = argv[i + 1];
  }
  char pattern[] = "/tmp/id3v2-bench-XXXXXX";
  const bool own_root = root.empty();
  if (own_root) root = mkdtemp(pattern);

  const char* kinds[] = {"small ID3v2.3 tags", "ID3v2.3 tags with a 64 KiB picture", "no ID3v2 tag"};
  std::printf("%d files a kind, best of %d warm passes, in %s\n", files, repeat, root.c_str());
  std::printf("%-36s %14s %18s %7s\n", "files", "tail ns/file", "head+tail ns/file", "ratio");
  for (int kind = 0; kind < 3; ++kind) {
    const std::string folder = root + "/kind" + std::to_string(kind);
    Make_Folder(folder, files, kind);
    Ns_PerFile(folder, files, 1, Head_And_Tail_Probe);  // warm the cache
    const double tail = Ns_PerFile(folder, files, repeat, Tail_Probe);
    const double both = Ns_PerFile(folder, files, repeat, Head_And_Tail_Probe);
    std::printf("%-36s %14.0f %18.0f %7.2f\n", kinds[kind], tail, both, both / tail);
  }
  if (own_root) std::filesystem::remove_all(root);
  return 0;
}
