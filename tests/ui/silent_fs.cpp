// silent_fs MOUNT_POINT [fuse options]: a file system that never answers, as
// a network mount does whose server has gone. It mounts, then leaves every
// question about its root (attributes, size) waiting for good; only SIGKILL
// ends it, and a lazy unmount takes it away.
#define FUSE_USE_VERSION 31
#include <fuse.h>
#include <unistd.h>

namespace {

[[noreturn]] void Never_Answer() {
  for (;;) pause();
}

int Silent_Getattr(const char*, struct stat*, fuse_file_info*) { Never_Answer(); }

int Silent_Statfs(const char*, struct statvfs*) { Never_Answer(); }

}  // namespace

int main(int argc, char** argv) {
  fuse_operations operations{};
  operations.getattr = Silent_Getattr;
  operations.statfs = Silent_Statfs;
  return fuse_main(argc, argv, &operations, nullptr);
}
