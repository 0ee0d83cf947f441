// Through the runner: the operator's keys, typed targets and the HUD picture
// as a script drives them.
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

const char* const LONE_ARM =
    "BEGIN_SHIPS\n"
    "Arm:Tavrik\n"
    "  STATUS Orbiting Earth\n"
    "  RPOS 0 10 0\n"
    "END\n"
    "END_SHIPS\n";

// Joint targets typed after Ctrl + I, one step of speed, the HUD with the LEE
// camera, then Ctrl + Down to Boom B and the HUD again.
const char* const OPERATOR_SCRIPT =
    "0 key down LCONTROL\n"
    "0 key down I\n"
    "0 key up I\n"
    "0 key up LCONTROL\n"
    "0.1 type 10 20 30 x 50\n"
    "0.2 key down S\n"
    "0.2 key up S\n"
    "0.3 hud lee.txt\n"
    "0.4 key down RCONTROL\n"
    "0.4 key down DOWN\n"
    "0.4 key up DOWN\n"
    "0.4 key up RCONTROL\n"
    "0.5 hud boom.txt\n";

using test_support::readFile;

TEST(OperatorRunner, KeysAndTypedTargetsReachTheHud) {
  const std::string dir = ::testing::TempDir() + "armsim_u1_operator";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir + "/arm.scn") << LONE_ARM;
  std::ofstream(dir + "/script.txt") << OPERATOR_SCRIPT;
  const std::string command = "cd " + dir + " && " + ARMSIM_PATH + " run arm.scn --root " + test_support::dataRoot() +
                              " --script script.txt --log run.log > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const std::string lee = readFile(dir + "/lee.txt");
  EXPECT_NE(lee.find("text 426 112 \"  10.00   20.00   30.00    0.00    0.00    0.00    0.00    TGT\"\n"),
            std::string::npos)
      << lee;
  EXPECT_NE(lee.find("text 426 192 \"Rotation speed: 2 deg/sec\"\n"), std::string::npos) << lee;
  EXPECT_NE(lee.find("pen 1 3 0x0000FF\n"), std::string::npos) << "the LEE camera's reticle";

  const std::string boom = readFile(dir + "/boom.txt");
  EXPECT_NE(boom.find("text 426 256 \"LEE1 - BASE\"\n"), std::string::npos) << boom;
  EXPECT_EQ(boom.find("line "), std::string::npos) << "no reticle for a boom camera";
  EXPECT_EQ(boom.find("pen "), std::string::npos);
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
