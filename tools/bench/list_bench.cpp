// Measures the list job on a large generated tree: files per second, the
// time of each phase, peak memory, and the ratio to a minimal walker that
// does only the work any catalogue needs; then the probe engine and the
// minimal walker on a share that answers after a delay per request, once
// serving the requests in a folder all at once and once one at a time per
// folder. Not a test: it prints figures.
//
//   list_bench [--files N] [--root DIR] [--repeat K] [--latency-files N (0: none)]
//              [--latency-us N (default: 1000, then 5000)] [--share-modes parallel|serial|both]
//              [--share-only]

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "list/create_id3list.h"
#include "list/probe_batch.h"
#include "list/settings.h"
#include "list/status_sink.h"
#include "platform/code_page.h"
#include "platform/utf8.h"
#include "tools/bench/bench_tree.h"
#include "tools/bench/engine_walk.h"
#include "tools/bench/latency_mount.h"
#include "tools/bench/minimal_walker.h"

namespace {

using Clock = std::chrono::steady_clock;

/// What one measured run reports back from its child process.
struct Phases {
  double Walk, Probe, Sort, Write;  ///< seconds
};

struct Measure {
  double Wall;    ///< seconds
  long PeakKb;    ///< the child's peak resident memory
  Phases Split;
};

// The moments at which the job typed each status line, by the line's words.
std::map<std::string, Clock::time_point> Marks;

void Mark_Line(const std::u16string& text) {
  std::string line = Utf8_Encode(Shown_Text(text));
  const size_t digits = line.find_first_not_of("-0123456789 ");
  Marks[line.substr(digits == std::string::npos ? 0 : digits)] = Clock::now();
}

double Between(const char* from, const char* to) {
  if (!Marks.count(from) || !Marks.count(to)) return 0;
  return std::chrono::duration<double>(Marks[to] - Marks[from]).count();
}

Phases Job_Phases(bool subdirectories) {
  if (subdirectories) {
    return {Between("Searching Subdirectories...", "directories were found."),
            Between("directories were found.", "files have MP3 extension."),
            Between("Now sorting...", "Outputing ID3 List........"),
            Between("Outputing ID3 List........", "Complete.")};
  }
  return {Between("Searching MP3 extension file.", "files have MP3 extension."),
          Between("files have MP3 extension.", "files have ID3v1 TAG."), 0,
          Between("Outputing ID3 List........", "Complete.")};
}

/// Runs work in a child process, so that each figure of peak memory is its own.
Measure In_Child(const std::function<Phases()>& work) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) std::exit(1);
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const Phases phases = work();
    if (write(pipe_fds[1], &phases, sizeof phases) != sizeof phases) _exit(1);
    _exit(0);
  }
  Measure m{};
  if (read(pipe_fds[0], &m.Split, sizeof m.Split) != sizeof m.Split) std::fprintf(stderr, "child failed\n");
  int status;
  rusage usage;
  wait4(child, &status, 0, &usage);
  m.Wall = std::chrono::duration<double>(Clock::now() - start).count();
  m.PeakKb = usage.ru_maxrss;
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  return m;
}

/// The best of repeat runs: the machine is shared, the least disturbed run tells most.
Measure Best_Of(int repeat, const std::function<Phases()>& work) {
  Measure best = In_Child(work);
  for (int i = 1; i < repeat; ++i) {
    const Measure m = In_Child(work);
    if (m.Wall < best.Wall) best = m;
  }
  return best;
}

Measure Job(const std::string& folder, const std::string& lists, bool subdirectories, int layout,
            int repeat, bool untagged, bool id3v2 = false) {
  return Best_Of(repeat, [=] {
    ListSettings settings;
    settings.ReadId3v2 = id3v2 ? True : False;
    settings.Mp3Folder = folder;
    settings.ListFolder = lists;
    settings.SearchSubdirectory = subdirectories ? True : False;
    settings.ExportOnlyFilename = untagged ? True : False;
    settings.OutputFormat = static_cast<int16_t>(layout);
    settings.Probe = Probe_ModeFromEnvironment();
    StatusSink status;
    status.Show = [](StatusLine line, int32_t count) { Mark_Line(Status_Text(line, count)); };
    const std::atomic<bool> never_quit{false};
    Create_ID3List(settings, status, never_quit);
    return Job_Phases(subdirectories);
  });
}

void Print(const char* what, int64_t files, const Measure& m) {
  std::printf("%-28s %8.3f s %9.0f files/s  peak %7.1f MB %5.0f B/file   walk %.3f  probe %.3f  sort %.3f  write %.3f\n",
              what, m.Wall, files / m.Wall, m.PeakKb / 1024.0, m.PeakKb * 1024.0 / files, m.Split.Walk,
              m.Split.Probe, m.Split.Sort, m.Split.Write);
  std::fflush(stdout);
}

/// A walker timed in a child process; the engine, where used, is started there.
Measure Walker(int repeat, ProbeMode mode, const std::function<int64_t(ProbeEngine&)>& walk) {
  return Best_Of(repeat, [=] {
    std::string reason;
    ProbeEngine engine;
    Start_ProbeEngine(engine, mode, DefaultProbeDepth, CodePage{}, reason);
    const Clock::time_point t = Clock::now();
    walk(engine);
    const double seconds = std::chrono::duration<double>(Clock::now() - t).count();
    Stop_ProbeEngine(engine);
    return Phases{seconds, 0, 0, 0};
  });
}

const struct {
  const char* What;
  ProbeMode Mode;
} EngineModes[] = {{"probe engine, automatic", ProbeMode::Automatic},
                   {"probe engine, thread pool", ProbeMode::Pool},
                   {"probe engine, io_uring", ProbeMode::Ring}};

/// Runs measure with tree freshly mounted at point, so that no run finds the
/// names an earlier one looked up still held by the kernel: it would only
/// check them again, all at once, where a folder's names not yet held may be
/// looked up one at a time. False, having said why, when it cannot be mounted.
bool On_FreshMount(const std::string& tree, const std::string& point, const LatencyOptions& options,
                   const std::function<void()>& measure) {
  LatencyMount mount;
  std::string reason;
  if (!Mount_Latency(tree, point, options, mount, reason)) {
    std::printf("latency file system skipped: %s\n", reason.c_str());
    return false;
  }
  measure();
  Unmount_Latency(mount);
  return true;
}

/// The walkers on the tree seen through latency_fs at point, delay_us a
/// request, the requests in a folder served one at a time when serial.
/// False when the share cannot be mounted.
bool Share_Figures(const std::string& tree, const std::string& point, int64_t files, const std::string& lists,
                   int delay_us, bool serial) {
  const LatencyOptions options{.DelayUs = delay_us, .SerialLookups = serial};
  std::printf("%lld files in nested folders through latency_fs, %d us per request, requests in a folder "
              "served %s, %d probes in flight, each run on a fresh mount\n",
              static_cast<long long>(files), delay_us, serial ? "one at a time" : "in parallel", DefaultProbeDepth);
  std::fflush(stdout);
  Measure minimal{};
  const auto minimal_walk = [&] {
    const auto walk = [&](ProbeEngine&) { return Minimal_Walk(point, lists + "minimal.txt"); };
    minimal = Walker(1, ProbeMode::Serial, walk);
    Print("minimal walker", files, minimal);
  };
  if (!On_FreshMount(tree, point, options, minimal_walk)) return false;
  // The list job itself, probing as it does by default, and forced to each back end.
  for (const char* probe : {"", "ring", "serial"}) {
    const auto job = [&] {
      setenv("QUAVERON_PROBE", probe, 1);
      const Measure m = Job(point + "/", lists, true, 0, 1, false);
      unsetenv("QUAVERON_PROBE");
      Print(*probe ? ("list job -r -l 0, " + std::string(probe)).c_str() : "list job -r -l 0", files, m);
      std::printf("  %.1fx the speed of the minimal walker\n", minimal.Wall / m.Wall);
    };
    if (!On_FreshMount(tree, point, options, job)) return false;
  }
  for (const auto& engine : EngineModes) {
    const auto walk = [&] {
      const auto engine_walk = [&](ProbeEngine& e) { return Engine_Walk(e, point, lists + "engine.txt"); };
      const Measure m = Walker(1, engine.Mode, engine_walk);
      Print(engine.What, files, m);
      std::printf("  %.1fx the speed of the minimal walker\n", minimal.Wall / m.Wall);
    };
    if (!On_FreshMount(tree, point, options, walk)) return false;
  }
  return true;
}

/// The walkers on the tree seen through latency_fs at each delay, with the
/// requests in a folder served in parallel, one at a time, or either in turn.
void Latency_Figures(const std::string& root, int64_t files, const std::string& lists,
                     const std::vector<int>& delays, const std::vector<bool>& serial_modes) {
  const std::string tree = root + "/latency-tree-" + std::to_string(files), point = root + "/latency-mount";
  struct stat st;
  if (stat((tree + ".complete").c_str(), &st) != 0) {
    if (std::system(("rm -rf '" + tree + "'").c_str()) != 0) return;
    Make_BenchTree(tree, files);
    std::fclose(std::fopen((tree + ".complete").c_str(), "w"));
  }
  mkdir(point.c_str(), 0755);
  for (int delay_us : delays)
    for (bool serial : serial_modes)
      if (!Share_Figures(tree, point, files, lists, delay_us, serial)) return;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t files = 100000;
  int repeat = 3;
  int64_t latency_files = 5000;
  std::vector<int> delays{1000, 5000};
  std::vector<bool> serial_modes{false, true};
  bool share_only = false;
  std::string root;
  for (int i = 1; i < argc; ++i) {
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    if (!std::strcmp(argv[i], "--share-only")) share_only = true;
    else if (!std::strcmp(argv[i], "--files")) files = std::atoll(value), ++i;
    else if (!std::strcmp(argv[i], "--root")) root = value, ++i;
    else if (!std::strcmp(argv[i], "--repeat")) repeat = std::atoi(value), ++i;
    else if (!std::strcmp(argv[i], "--latency-files")) latency_files = std::atoll(value), ++i;
    else if (!std::strcmp(argv[i], "--latency-us")) delays = {std::atoi(value)}, ++i;
    else if (!std::strcmp(argv[i], "--share-modes") && !std::strcmp(value, "parallel")) serial_modes = {false}, ++i;
    else if (!std::strcmp(argv[i], "--share-modes") && !std::strcmp(value, "serial")) serial_modes = {true}, ++i;
    else if (!std::strcmp(argv[i], "--share-modes") && !std::strcmp(value, "both")) serial_modes = {false, true}, ++i;
    else {
      std::fprintf(stderr, "list_bench: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (root.empty()) root = "/tmp/quaveron-bench-" + std::to_string(files);
  // Named for what the files hold, so a tree built before ID3v2 tags is never taken.
  const std::string tree = root + "/tree-id3v2", flat = root + "/flat-id3v2", lists = root + "/lists/";
  mkdir(root.c_str(), 0755);
  mkdir(lists.c_str(), 0755);
  if (share_only) {
    if (latency_files > 0) Latency_Figures(root, latency_files, lists, delays, serial_modes);
    return 0;
  }
  // Each part is built once and kept for later runs; a marker says it is whole.
  struct stat st;
  if (stat((tree + ".complete").c_str(), &st) != 0) {
    std::printf("building %lld files under %s ...\n", static_cast<long long>(files), tree.c_str());
    std::fflush(stdout);
    if (std::system(("rm -rf '" + tree + "'").c_str()) != 0) return 1;
    std::printf("%lld folders\n", static_cast<long long>(Make_BenchTree(tree, files)));
    std::fclose(std::fopen((tree + ".complete").c_str(), "w"));
  }
  if (stat((flat + ".complete").c_str(), &st) != 0) {
    if (std::system(("rm -rf '" + flat + "'").c_str()) != 0) return 1;
    Make_BenchFolder(flat, files / 10);
    std::fclose(std::fopen((flat + ".complete").c_str(), "w"));
  }

  // One unmeasured pass warms the cache for every run after it.
  Minimal_Walk(tree, lists + "minimal.txt");
  std::printf("%lld files in %s, best of %d runs each, warm cache\n", static_cast<long long>(files),
              tree.c_str(), repeat);
  const Measure minimal = Best_Of(repeat, [&] {
    const Clock::time_point t = Clock::now();
    Minimal_Walk(tree, lists + "minimal.txt");
    return Phases{std::chrono::duration<double>(Clock::now() - t).count(), 0, 0, 0};
  });
  Print("minimal walker", files, minimal);
  for (const auto& engine : EngineModes) {
    const auto engine_walk = [&](ProbeEngine& e) { return Engine_Walk(e, tree, lists + "engine.txt"); };
    const Measure m = Walker(repeat, engine.Mode, engine_walk);
    Print(engine.What, files, m);
    std::printf("  %.2fx the speed of the minimal walker\n", minimal.Wall / m.Wall);
  }
  const Measure layout0 = Job(tree + "/", lists, true, 0, repeat, false);
  Print("subdirectories, layout 0", files, layout0);
  for (int layout = 0; layout <= 4; ++layout) {
    const Measure m = Job(tree + "/", lists, true, layout, repeat, true);
    Print(("subdirectories, -u, layout " + std::to_string(layout)).c_str(), files, m);
  }
  for (int layout = 0; layout <= 4; ++layout) {
    const Measure m = Job(flat + "/", lists, false, layout, repeat, true);
    Print(("one folder (" + std::to_string(files / 10) + "), -u, layout " + std::to_string(layout)).c_str(),
          files / 10, m);
  }
  std::printf("the list job -r -l 0 at %.2fx the speed of the minimal walker\n", minimal.Wall / layout0.Wall);
  // Two in five files begin with an ID3v2 tag; -2 reads the head of every file.
  const Measure id3v2 = Job(tree + "/", lists, true, 0, repeat, false, true);
  Print("subdirectories, layout 0 -2", files, id3v2);
  Print("subdirectories, layout 5 -2", files, Job(tree + "/", lists, true, 5, repeat, false, true));
  std::printf("ratio of -2 to the default (subdirectories, layout 0): %.2f\n", id3v2.Wall / layout0.Wall);
  if (latency_files > 0) Latency_Figures(root, latency_files, lists, delays, serial_modes);
  return 0;
}
