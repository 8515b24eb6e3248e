// sound_bench: how long the program's sound cues hold the caller, on
// whatever audio the environment offers. A cue is asked for from the
// interface thread right after a line is typed, so asking must return at
// once (goal: under 1,000 ms) whether the cue starts, is dropped because
// another plays, is unknown, or there is no audio device at all. Prints
// figures; the machine's load decides them, so they are no test.
// tools/bench/sound_bench.sh runs it with no audio server and with a silent
// PulseAudio sink.
//   sound_bench [requests, 5]
#include <QCoreApplication>
#include <QtCore/qtestsupport_core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/desktop/sound.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The time one call of Play_Sound(name) takes, in ms.
double Request_Ms(const char* name) {
  const auto start = Clock::now();
  Play_Sound(name);
  return Ms_Since(start);
}

void Print(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-44s median %.3f ms, longest %.3f ms (goal: under 1000 ms)\n", what, times[times.size() / 2],
              times.back());
}

bool Silent() { return Playing_Sound() == nullptr; }

}  // namespace

int main(int argc, char** argv) {
  const int requests = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QCoreApplication app(argc, argv);

  const auto start = Clock::now();
  Load_Sounds();
  std::printf("Load_Sounds: %.1f ms\n", Ms_Since(start));
  // The cues load in the background; a cue asked for before plays nothing.
  QTest::qWait(500);

  // While a cue is reported playing every other is dropped, so how long that
  // lasts is a figure too.
  std::vector<double> starting, dropped, unknown, playing;
  int played = 0;
  for (int i = 0; i < requests; ++i) {
    const auto asked = Clock::now();
    starting.push_back(Request_Ms("ring02.wav"));
    const bool plays = QTest::qWaitFor([] { return !Silent(); }, 1000);
    played += plays;
    if (plays) dropped.push_back(Request_Ms("ring01.wav"));
    if (!QTest::qWaitFor(Silent, 3000)) {
      std::printf("cue %d of %d still reported playing 3 s after it was asked for: later cues would be dropped\n",
                  i + 1, requests);
      break;
    }
    if (plays) playing.push_back(Ms_Since(asked));
    unknown.push_back(Request_Ms("ring99.wav"));
  }
  std::printf("%d of %zu cues played\n", played, starting.size());
  Print("Play_Sound, the player free:", starting);
  if (!dropped.empty()) Print("Play_Sound, dropped while another plays:", dropped);
  if (!unknown.empty()) Print("Play_Sound, an unknown cue:", unknown);
  if (!playing.empty()) {
    std::sort(playing.begin(), playing.end());
    std::printf("ring02.wav reported playing until %.0f ms after it was asked for (median), %.0f ms at most\n",
                playing[playing.size() / 2], playing.back());
  }
  Free_Sounds();
  return 0;
}
