// ui_bench: the time of one composition of the main window (goal: under
// 0.5 ms), the overhead of a go run on 1,000 files beyond its typing and
// pauses (goal: under 200 ms), and how closely typing and pauses keep their
// time. Prints figures; the machine's load decides them, so they are no
// test. Run it alone: QT_QPA_PLATFORM=offscreen build/ui_bench
//
// The program runs as it ships: its own skin, its own sound.
#include <QWidget>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "list/status_lines.h"
#include "list/status_sink.h"
#include "list/tag_records.h"
#include "platform/desktop/toolkit.h"
#include "ui/draw_main.h"
#include "ui/hit_regions.h"
#include "ui/list_run.h"
#include "ui/main_mouse.h"
#include "ui/mp3_main.h"
#include "ui/shut_down.h"
#include "ui/startup.h"
#include "ui/status_display.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The program started in a fresh temporary folder, which is the current folder meanwhile.
class PerformanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quaveron-bench-ui-XXXXXX";
    folder_ = std::string(mkdtemp(pattern)) + "/";
    std::filesystem::current_path(folder_);
    Start_Up();
  }
  void TearDown() override {
    if (MP3_Main != 0) Shut_Down();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;  ///< ends in "/"
};

TEST_F(PerformanceTest, DrawMainTime) {
  // The busiest composition: dimmed title, lit entry, about panel.
  AboutShown = True;
  Record_Pointer(0, 0, 200, 45);
  std::vector<double> times;
  for (int i = 0; i < 400; ++i) {
    MainActive = (i % 2) ? True : False;
    const auto start = Clock::now();
    Draw_Main();
    times.push_back(Ms_Since(start));
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::printf("Draw_Main: median %.3f ms, 90th percentile %.3f ms (goal: under 0.5 ms)\n", median,
              times[times.size() * 9 / 10]);
}

// Counts what the job types and pauses, then does it.
/// What the panel spends on purpose showing lines: 25 ms a character typed
/// and the pauses before the lines that have one.
double Planned_Ms(const std::vector<std::pair<StatusLine, int32_t>>& lines) {
  double ms = 0;
  for (const auto& [line, count] : lines) {
    ms += 25.0 * Shown_Text(Status_Text(line, count)).size();
    if (Status_Look(line).PausesFirst) ms += StatusPauseMs;
  }
  return ms;
}

TEST_F(PerformanceTest, GoRunOverheadOnAThousandFiles) {
  const std::string mp3 = folder_ + "mp3/";
  std::filesystem::create_directory(mp3);
  // A 300-byte file whose last 128 bytes are a tag with a title.
  std::string tagged(300, '\0');
  const size_t tag = tagged.size() - 128;
  tagged.replace(tag + Id.Offset, Id.Width, "TAG");
  tagged.replace(tag + Title.Offset, 5, "Title");
  for (int i = 0; i < 1000; ++i)
    std::ofstream(mp3 + std::to_string(i) + ".mp3", std::ios::binary)
        << (i % 3 ? tagged : std::string(200, 'x'));
  Settings.Mp3Folder = mp3;
  Settings.ListFolder = folder_;
  // The lines a run of one folder of 1,000 files, 667 of them tagged, shows.
  const double planned = Planned_Ms({{StatusLine::SearchingMp3Files, 0}, {StatusLine::Mp3EntriesFound, 1000},
                                     {StatusLine::TaggedFiles, 667}, {StatusLine::UntaggedFiles, 333},
                                     {StatusLine::Outputting, 0}, {StatusLine::Complete, 0},
                                     {StatusLine::Created, 0}, {StatusLine::Thanks, 0}});

  Record_Pointer(0, 0, 140, 120);
  const auto start = Clock::now();
  Main_MouseUp(1, 0, 140, 120);
  const double took = Ms_Since(start);
  std::printf("go run: %.0f ms, of which typing and pauses %.0f ms: overhead %.0f ms (goal: under 200 ms)\n",
              took, planned, took - planned);
  EXPECT_TRUE(std::filesystem::exists(folder_ + "mp3.txt"));
}

TEST_F(PerformanceTest, TypingPace) {
  // One 25 ms step per character; twice that would mean a second step.
  const std::u16string line = u"12files have MP3 extension.";
  const auto start = Clock::now();
  Type_Text(line, 5, 23);
  const double took = Ms_Since(start);
  const double steps = 25.0 * line.size();
  std::printf("typing %zu characters: %.0f ms, %.0f ms over their steps (goal: under %.0f ms over)\n",
              line.size(), took, took - steps, 0.6 * steps + 50.0);
}

TEST_F(PerformanceTest, PausesEndOnTime) {
  for (int ms : {25, 200}) {
    const auto start = Clock::now();
    Wait_Ms(ms);
    std::printf("pause of %d ms: %.1f ms over (goal: under %.1f ms over)\n", ms, Ms_Since(start) - ms,
                0.5 * ms + 50.0);
  }
  const std::u16string blanks[] = {u"", u"    ", std::u16string(u"\0abc", 4)};
  double longest = 0;
  for (int ms : {0, -5}) {
    const auto start = Clock::now();
    Wait_Ms(ms);
    longest = std::max(longest, Ms_Since(start));
  }
  for (const std::u16string& text : blanks) {
    const auto start = Clock::now();
    Type_Text(text, 5, 8);
    longest = std::max(longest, Ms_Since(start));
  }
  std::printf("no pause (blank text, pause of 0 or less): %.2f ms at most (goal: under 20 ms)\n", longest);
}

TEST_F(PerformanceTest, PauseCpuShare) {
  const std::clock_t cpu_start = std::clock();
  const auto start = Clock::now();
  Wait_Ms(500);
  const double cpu_ms = 1000.0 * (std::clock() - cpu_start) / CLOCKS_PER_SEC;
  // The periodic composition runs meanwhile too; a spinning pause would use all of it.
  std::printf("pause of 500 ms: %.0f%% of a core (goal: under 20%%)\n", 100.0 * cpu_ms / Ms_Since(start));
}

TEST_F(PerformanceTest, DeactivationDelay) {
  QWidget other;  // another program's window takes the focus
  other.setGeometry(0, 0, 50, 50);
  const auto start = Clock::now();
  other.show();
  other.activateWindow();
  while (MainActive == True && Ms_Since(start) < 5000) Wait_Ms(1);
  std::printf("main window dimmed %.0f ms after another took the focus (goal: under 200 ms)\n",
              Ms_Since(start));
  EXPECT_EQ(MainActive, False);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  std::string reason;
  if (!Open_Toolkit(argc, argv, reason)) {
    std::fprintf(stderr, "ui_bench: %s\n", reason.c_str());
    return 1;
  }
  const int status = RUN_ALL_TESTS();
  Close_Toolkit();
  return status;
}
