// Runs the interface tests on Qt's offscreen platform: no display needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/desktop/toolkit.h"
#include "tests/ui/desktop_fixture.h"

namespace {

int Argc = 1;
char Arg0[] = "quaveron_ui_tests";
char* Argv[] = {Arg0, nullptr};

// Opened only when tests run, so that listing them needs no toolkit.
class ToolkitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(Open_Toolkit(Argc, Argv, reason)) << reason;
  }
  void TearDown() override {
    Close_Toolkit();
    Remove_Noise_Skin();
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);
  return RUN_ALL_TESTS();
}
