// The module arm's demonstration through the runner: the operator flies the
// arm to the payload, grapples it, carries it round the shoulder and lets go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host_fixture.h"
#include "text_files.h"

namespace {

namespace fs = std::filesystem;

using test_support::readFile;

// One vessel's section of a saved scenario.
std::string section(const std::string& scenario, const std::string& header) {
  const std::size_t start = scenario.find(header);
  if (start == std::string::npos) return "";
  return scenario.substr(start, scenario.find("\nEND\n", start) - start);
}

class OstrelDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = ::testing::TempDir() + "armsim_ostrel_demo";
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  // Runs the demonstration up to `until` seconds and returns the saved scenario.
  std::string runUntil(double until) {
    const std::string root = test_support::dataRoot();
    const std::string saved = dir + "/saved.scn";
    const std::string command = "cd " + dir + " && " + ARMSIM_PATH + " run " + root + "/Scenarios/OstrelModule.scn" +
                                " --root " + root + " --script " + root + "/Scripts/OstrelDemo.txt --until " +
                                std::to_string(until) + " --save " + saved + " --log run.log > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readFile(saved);
  }

  std::string dir;
};

TEST_F(OstrelDemo, ThePayloadIsCarriedOnTheLeeAndLetGo) {
  const std::string carried = runUntil(21);
  EXPECT_NE(section(carried, "Cargo:Payload").find("ATTACHED 0:0,Arm"), std::string::npos) << carried;
  EXPECT_NE(section(carried, "Arm:Ostrel").find("ATTACHED_PAYLOAD Cargo 0"), std::string::npos) << carried;
  EXPECT_NE(section(carried, "Arm:Ostrel").find("ARM_STATUS 45.000000"), std::string::npos) << carried;

  const std::string released = runUntil(23);
  EXPECT_EQ(section(released, "Cargo:Payload").find("ATTACHED"), std::string::npos) << released;
  EXPECT_EQ(released.find("ATTACHED_PAYLOAD"), std::string::npos) << released;
}

}  // namespace
