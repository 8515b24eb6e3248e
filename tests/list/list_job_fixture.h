#pragma once
// A scratch MP3 folder and list folder, and settings for a list job that
// point at them, in code page 1252, with a sink that records what the panel
// would show.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "list/create_id3list.h"
#include "list/settings.h"
#include "tests/list/fixtures.h"

class ListJobTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs the job with Settings, recording into Recorded, and keeps its result.
  JobResult Run();

  ScopedTempDir Dir;
  std::string Music;  ///< the MP3 folder, ending in "/"
  std::string Lists;  ///< the list folder, ending in "/"
  ListSettings Settings;
  std::vector<SinkEvent> Recorded;
  StatusSink Sink = Recording_Sink(Recorded);
  std::atomic<bool> Quit{false};
  JobResult Result;
};
