// A read-only FUSE view of a folder that answers like a distant share: every
// request waits a given number of microseconds before it is served, and with
// --hold-reads every read also waits until the process gets SIGUSR1 (or the
// reader is interrupted), like a share that has stopped answering. With
// --deny PREFIX it refuses to list any folder or open any file whose name
// begins with PREFIX, whoever asks (root included), as a share may.
// With --serial-lookups it serves the requests that name an entry of a folder
// (looking up, measuring, opening, listing) one at a time per folder, as a
// file system without parallel operations in a folder does; different folders
// still serve in parallel, and so do reads and releases of open files. Without
// it, what reaches latency_fs is served at once, but some kernels still look
// up the names of a folder that are not in their cache one at a time, whatever
// the file system asks for; they check the names they hold in parallel. With
// --counts FILE it writes down, when it ends, the most requests naming an
// entry it served at once in each folder and in all of them together. With
// --interrupt-reads PREFIX every read of a file whose name begins so fails
// as interrupted, and with --empty-reads PREFIX it gives no bytes, as a
// share in trouble may answer.
//
//   latency_fs SOURCE MOUNTPOINT [--delay-us N] [--hold-reads] [--deny PREFIX] [--serial-lookups]
//              [--counts FILE] [--interrupt-reads PREFIX] [--empty-reads PREFIX] [FUSE options]

#define FUSE_USE_VERSION 312
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <fuse_lowlevel.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/bench/folder_turns.h"

namespace {

std::string Source;
useconds_t Delay = 0;
bool HoldReads = false;
std::string DenyPrefix;  ///< empty: nothing is refused
std::string InterruptPrefix;  ///< reads of files whose names begin so fail with EINTR; empty: none
std::string EmptyPrefix;      ///< reads of files whose names begin so give no bytes; empty: none
volatile sig_atomic_t Released = 0;

std::string Real(const char* path) { return Source + path; }

/// The share's requests, as every serving thread finds them.
FolderTurns& Turns() { return *static_cast<FolderTurns*>(fuse_get_context()->private_data); }

/// A request that names path: served in the turn of the folder holding it.
ServedRequest Naming(const char* path) { return ServedRequest(Turns(), Folder_Of(path)); }

/// The round trip every request pays.
void Travel() {
  if (Delay > 0) usleep(Delay);
}

void Release_Reads(int) { Released = 1; }

/// Whether the last name of path begins with prefix; never for an empty prefix.
bool Named(const char* path, const std::string& prefix) {
  const char* name = path ? std::strrchr(path, '/') : nullptr;
  return !prefix.empty() && name && std::strncmp(name + 1, prefix.c_str(), prefix.size()) == 0;
}

/// Whether the last name of path begins with DenyPrefix.
bool Denied(const char* path) { return Named(path, DenyPrefix); }

int Open_Folder(const char* path, fuse_file_info*) { return Denied(path) ? -EACCES : 0; }

void* Init(fuse_conn_info* connection, fuse_config* config) {
  // Every lookup and every attribute goes to the share, as on a real one
  // that other machines change.
  config->entry_timeout = 0;
  config->attr_timeout = 0;
  config->negative_timeout = 0;
  // Served one at a time, a folder is also looked up and listed one request
  // at a time by the kernel, as for every file system that does not ask for
  // parallel operations in a folder; the turns extend that to every request
  // naming an entry, since a share reached by paths resolves the path anew
  // for each.
  FolderTurns& turns = Turns();
  if (turns.OneAtATime) connection->want &= ~FUSE_CAP_PARALLEL_DIROPS;
  return &turns;
}

int Get_Attributes(const char* path, struct stat* st, fuse_file_info*) {
  const ServedRequest served = Naming(path);
  Travel();
  return lstat(Real(path).c_str(), st) == 0 ? 0 : -errno;
}

int Read_Link(const char* path, char* buffer, size_t size) {
  const ServedRequest served = Naming(path);
  Travel();
  const ssize_t n = readlink(Real(path).c_str(), buffer, size - 1);
  if (n < 0) return -errno;
  buffer[n] = '\0';
  return 0;
}

int Read_Folder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
                fuse_readdir_flags) {
  // Listing a folder takes the folder's own turn, as the kernel's lock on it does.
  const ServedRequest served(Turns(), path);
  Travel();
  DIR* dir = opendir(Real(path).c_str());
  if (!dir) return -errno;
  while (const dirent* e = readdir(dir)) {
    struct stat st{};
    st.st_ino = e->d_ino;
    st.st_mode = static_cast<mode_t>(DTTOIF(e->d_type));
    if (fill(buffer, e->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0))) break;
  }
  closedir(dir);
  return 0;
}

int Open(const char* path, fuse_file_info* info) {
  const ServedRequest served = Naming(path);
  Travel();
  if (Denied(path)) return -EACCES;
  if ((info->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
  const int fd = open(Real(path).c_str(), info->flags & ~O_CREAT);
  if (fd < 0) return -errno;
  info->fh = static_cast<uint64_t>(fd);
  return 0;
}

int Read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* info) {
  Travel();
  if (Named(path, InterruptPrefix)) return -EINTR;
  if (Named(path, EmptyPrefix)) return 0;
  while (HoldReads && !Released) {
    if (fuse_interrupted()) return -EINTR;
    usleep(1000);
  }
  const ssize_t n = pread(static_cast<int>(info->fh), buffer, size, offset);
  return n < 0 ? -errno : static_cast<int>(n);
}

int Release(const char*, fuse_file_info* info) {
  Travel();
  close(static_cast<int>(info->fh));
  return 0;
}

/// Serves the mount until it is unmounted or the process is told to end,
/// with enough threads that no request waits for another's round trip.
int Serve(fuse_args& args, const fuse_operations& operations, FolderTurns& turns) {
  fuse_cmdline_opts options{};
  if (fuse_parse_cmdline(&args, &options) != 0 || !options.mountpoint) return 2;
  fuse* fs = fuse_new(&args, &operations, sizeof operations, &turns);
  int result = 1;
  if (fs && fuse_mount(fs, options.mountpoint) == 0) {
    fuse_set_signal_handlers(fuse_get_session(fs));
    fuse_loop_config* loop = fuse_loop_cfg_create();
    fuse_loop_cfg_set_max_threads(loop, 512);
    fuse_loop_cfg_set_idle_threads(loop, 512);
    result = fuse_loop_mt(fs, loop) == 0 ? 0 : 1;
    fuse_loop_cfg_destroy(loop);
    fuse_remove_signal_handlers(fuse_get_session(fs));
    fuse_unmount(fs);
  }
  if (fs) fuse_destroy(fs);
  free(options.mountpoint);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: latency_fs SOURCE MOUNTPOINT [--delay-us N] [--hold-reads] [--deny PREFIX] "
                         "[--serial-lookups] [--counts FILE] [--interrupt-reads PREFIX] [--empty-reads PREFIX] "
                         "[FUSE options]\n");
    return 2;
  }
  Source = argv[1];
  std::vector<char*> passed{argv[0], argv[2]};
  bool serial = false;
  std::string counts;
  for (int i = 3; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--delay-us") && i + 1 < argc) Delay = static_cast<useconds_t>(std::atol(argv[++i]));
    else if (!std::strcmp(argv[i], "--hold-reads")) HoldReads = true;
    else if (!std::strcmp(argv[i], "--deny") && i + 1 < argc) DenyPrefix = argv[++i];
    else if (!std::strcmp(argv[i], "--serial-lookups")) serial = true;
    else if (!std::strcmp(argv[i], "--counts") && i + 1 < argc) counts = argv[++i];
    else if (!std::strcmp(argv[i], "--interrupt-reads") && i + 1 < argc) InterruptPrefix = argv[++i];
    else if (!std::strcmp(argv[i], "--empty-reads") && i + 1 < argc) EmptyPrefix = argv[++i];
    else passed.push_back(argv[i]);
  }
  signal(SIGUSR1, Release_Reads);
  fuse_operations operations{};
  operations.init = Init;
  operations.getattr = Get_Attributes;
  operations.readlink = Read_Link;
  operations.readdir = Read_Folder;
  // Only where something is refused: the benchmark's share answers every
  // opening of a folder without a round trip, as it always has.
  if (!DenyPrefix.empty()) operations.opendir = Open_Folder;
  operations.open = Open;
  operations.read = Read;
  operations.release = Release;
  fuse_args args = FUSE_ARGS_INIT(static_cast<int>(passed.size()), passed.data());
  FolderTurns turns(serial);
  int result = Serve(args, operations, turns);
  fuse_opt_free_args(&args);
  if (!counts.empty() && !Write_TurnCounts(turns, counts)) {
    std::perror(counts.c_str());
    result = 1;
  }
  return result;
}
