#pragma once
// A scratch MP3 folder and list folder with the job's settings pointing at
// them, code page 1252, and no status sink; put back after each test.

#include <gtest/gtest.h>

#include <string>

#include "tests/list/fixtures.h"

class ListJobTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScopedTempDir Dir;
  std::string Music;  ///< the MP3 folder, ending in "/"
  std::string Lists;  ///< the list folder, ending in "/"
};
