// Through the runner: a scenario the arm saved, run again, continues where
// the first run stopped.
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

// The arm hangs on the truss by LEE2 after a walk, with a stored set.
const char* const WALKED_ARM =
    "BEGIN_SHIPS\n"
    "Truss:StationTruss\n"
    "  STATUS Orbiting Earth\n"
    "  RPOS 0 0 0\n"
    "END\n"
    "Arm:Tavrik\n"
    "  STATUS Orbiting Earth\n"
    "  ATTACHED 1:0,Truss\n"
    "  ARM_STATUS 10 20 30 40 50 60 70\n"
    "  ARM_SET4 1 2 3 4 5 6 7\n"
    "  ACTIVE_LEE 0\n"
    "  LIGHT\n"
    "  ACTIVE_CAMERA 1\n"
    "  CAM_STATUS 5 -6 7 -8\n"
    "@SUBSYSTEM LEE2\n"
    "  ATTACHED_PAYLOAD Truss 0\n"
    "  BASE\n"
    "@ENDSUBSYSTEM\t\t;LEE2\n"
    "END\n"
    "END_SHIPS\n";

// Key 1 held for half a second at speed 1: SR turns by 0.5 deg.
const char* const TURN_SR = "0 key down 1\n0.5 key up 1\n";

// The text without the arm's own position and attitude: hanging by LEE2,
// its body moves as the joints between them do.
std::string withoutArmPlacement(std::string text) {
  for (const char* key : {"  RPOS ", "  AROT "}) {
    const size_t at = text.find(key, text.find("Arm:Tavrik\n"));
    if (at != std::string::npos) text.erase(at, text.find('\n', at) + 1 - at);
  }
  return text;
}

class SavedScenarioRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = ::testing::TempDir() + "armsim_q_runner_" + info->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir + "/turn.txt") << TURN_SR;
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  // Runs `scenario` for one second with the key script and saves to `saved`.
  void runAndSave(const std::string& scenario, const std::string& saved) {
    const std::string command = "cd " + dir + " && " + ARMSIM_PATH + " run " + scenario + " --root " +
                                test_support::dataRoot() + " --script turn.txt --until 1 --save " + saved + " --log " +
                                saved + ".log > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  std::string dir;
};

}  // namespace

TEST_F(SavedScenarioRun, ContinuesWhereItStopped) {
  std::ofstream(dir + "/walked.scn") << WALKED_ARM;
  runAndSave("walked.scn", "first.scn");
  runAndSave("first.scn", "second.scn");
  const std::string first = readFile(dir + "/first.scn");
  const std::string second = readFile(dir + "/second.scn");

  EXPECT_NE(first.find("  ARM_STATUS 10.500000 20.000000 30.000000 40.000000 50.000000 60.000000 70.000000\n"),
            std::string::npos)
      << first;
  // The second run started from the first one's end: only SR has moved on.
  std::string expected = first;
  const std::string sr = "ARM_STATUS 10.500000";
  ASSERT_NE(expected.find(sr), std::string::npos);
  expected.replace(expected.find(sr), sr.size(), "ARM_STATUS 11.000000");
  EXPECT_EQ(withoutArmPlacement(second), withoutArmPlacement(expected));
  for (const char* kept : {"  ATTACHED 1:0,Truss\n", "  ARM_SET4 1.000000 2.000000", "  ACTIVE_LEE 0\n", "  LIGHT\n",
                           "  ACTIVE_CAMERA 1\n", "  CAM_STATUS 5.000000 -6.000000 7.000000 -8.000000\n",
                           "@SUBSYSTEM LEE2\n  ATTACHED_PAYLOAD Truss 0\n  BASE"})
    EXPECT_NE(second.find(kept), std::string::npos) << kept;
}
