// A run without visuals, as the simulator runs without a graphics client,
// flies the arms as a drawn run does: the example scenarios with the demo
// scripts (a grapple with each arm, the station arm's walk) end in the same
// saved scenario, byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "text_files.h"

namespace {

namespace fs = std::filesystem;

struct ExampleRun {
  const char* scenario;
  const char* script;
};

class Visuals : public ::testing::TestWithParam<ExampleRun> {
 protected:
  void SetUp() override {
    dir = ::testing::TempDir() + "armsim_visuals_" + std::to_string(getpid()) + "_" + GetParam().scenario;
    fs::remove_all(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  // Runs the example in a folder of its own (the script's pictures go
  // there) and returns the saved scenario.
  std::string savedAfter(const std::string& folder, const std::string& flags) {
    const std::string path = dir + "/" + folder;
    fs::create_directories(path);
    const std::string command = "cd " + path + " && " + ARMSIM_PATH + " run " + GetParam().scenario + " --script " +
                                ARM_DATA_ROOT + "/Scripts/" + GetParam().script +
                                " --save end.scn --no-sound " + flags + " > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << test_support::readFile(path + "/err.txt");
    return test_support::readFile(path + "/end.scn");
  }

  std::string dir;
};

TEST_P(Visuals, ARunWithoutVisualsSavesWhatADrawnRunSaves) {
  const std::string drawn = savedAfter("drawn", "");
  ASSERT_NE(drawn.find("BEGIN_SHIPS"), std::string::npos);
  EXPECT_EQ(savedAfter("undrawn", "--no-visuals"), drawn);
}

INSTANTIATE_TEST_SUITE_P(Examples, Visuals,
                         ::testing::Values(ExampleRun{"TavrikStation", "TavrikDemo.txt"},
                                           ExampleRun{"TavrikWalk", "TavrikDemo.txt"},
                                           ExampleRun{"OstrelModule", "OstrelDemo.txt"}),
                         [](const auto& run) { return std::string(run.param.scenario); });

}  // namespace
