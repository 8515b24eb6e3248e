// Measures what reading one audio file (tag, cover flag and properties)
// through the tag library costs, on a warm cache. Not a test: it prints
// figures.
//
//   audio_file_bench [--repeat K] FILE...
// Each file is opened once and read K times (10000 by default).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/audio_file.h"

int main(int argc, char** argv) {
  int repeat = 10000;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--repeat") == 0) {
    repeat = std::atoi(argv[2]);
    first = 3;
  }
  for (int i = first; i < argc; ++i) {
    const int fd = open(argv[i], O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
      std::perror(argv[i]);
      return 1;
    }
    TagTexts tag;
    AudioProperties properties;
    std::string reason;
    int64_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < repeat; ++k)
      if (!Read_AudioFile(fd, st.st_size, argv[i], tag, properties, bytes, reason)) {
        std::fprintf(stderr, "%s: %s\n", argv[i], reason.c_str());
        return 1;
      }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %.1f us per read, %lld bytes read of %lld, %d reads\n", argv[i], us / repeat,
                static_cast<long long>(bytes), static_cast<long long>(st.st_size), repeat);
    close(fd);
  }
  return 0;
}
