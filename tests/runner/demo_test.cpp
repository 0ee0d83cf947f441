// The demonstration: the example script run on the example scenario by the
// runner, with the module from the build's data root, checked by what it
// leaves behind: the saved scenario, the HUD records, the dialog picture
// and the log.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "text_files.h"

namespace {

namespace fs = std::filesystem;

using test_support::readFile;

// The lines of one vessel's entry in a saved scenario, header to END.
std::string vesselEntry(const std::string& scenario, const std::string& header) {
  const std::size_t start = scenario.find("\n" + header + "\n");
  if (start == std::string::npos) return {};
  return scenario.substr(start + 1, scenario.find("\nEND\n", start) - start);
}

class Demo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // ctest runs each test in a process of its own, possibly at once.
    dir = ::testing::TempDir() + "armsim_demo_" + std::to_string(getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = "cd " + dir + " && " + ARMSIM_PATH + " run TavrikStation --script " + ARM_DATA_ROOT +
                                "/Scripts/TavrikDemo.txt --save end.scn --log armsim.log > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string file(const std::string& name) const { return readFile(dir + "/" + name); }

  static std::string dir;
  static int status;
};

std::string Demo::dir;
int Demo::status = -1;

// Standard error without the progress lines, which a run shows when it
// takes more than a second (a loaded machine, a sanitizer build).
std::string withoutProgress(const std::string& text) {
  std::istringstream lines(text);
  std::string kept, line;
  while (std::getline(lines, line))
    if (line.rfind("armsim: t = ", 0) != 0) kept += line + "\n";
  return kept;
}

TEST_F(Demo, RunsCleanly) {
  ASSERT_EQ(status, 0) << file("err.txt");
  EXPECT_EQ(withoutProgress(file("err.txt")), "") << "every action found what it acts on";
  EXPECT_EQ(file("out.txt").find("IK error"), std::string::npos) << "the flights stay within reach";
}

TEST_F(Demo, TheArmWalkedToTheNextFixture) {
  const std::string arm = vesselEntry(file("end.scn"), "Arm:Tavrik");
  ASSERT_NE(arm, "");
  // LEE2 is the base now, on fixture 2; LEE1 let go of fixture 1.
  EXPECT_NE(arm.find("  ATTACHED 1:2,Truss\n"), std::string::npos) << arm;
  EXPECT_NE(arm.find("  ACTIVE_LEE 0\n"), std::string::npos) << arm;
  const std::size_t lee1Start = arm.find("@SUBSYSTEM LEE1");
  const std::string lee1 = arm.substr(lee1Start, arm.find("@SUBSYSTEM LEE2") - lee1Start);
  EXPECT_EQ(lee1.find("ATTACHED_PAYLOAD"), std::string::npos) << lee1;
  EXPECT_NE(arm.find("  ATTACHED_PAYLOAD Truss 2\n  BASE"), std::string::npos) << arm;
  EXPECT_NE(file("armsim.log").find("Grappled base PDGF"), std::string::npos);
  EXPECT_NE(file("demo-10-hud-end.txt").find("\"LEE2 - BASE\""), std::string::npos);
  EXPECT_NE(file("demo-10-hud-end.txt").find("\"LEE1 - Open\""), std::string::npos);
}

TEST_F(Demo, ThePayloadWasGrappledCarriedAndLetGo) {
  EXPECT_NE(file("demo-07-hud-grappled.txt").find("\"LEE2 - Latched\""), std::string::npos);
  EXPECT_NE(file("demo-07-dialog-grappled.svg").find("<svg"), std::string::npos);
  const std::string cargo = vesselEntry(file("end.scn"), "Cargo:Payload");
  ASSERT_NE(cargo, "");
  EXPECT_EQ(cargo.find("ATTACHED"), std::string::npos) << cargo;
  EXPECT_EQ(cargo.find("RPOS 6771016.000000 10.000000 8.000000"), std::string::npos) << "it was carried away: " << cargo;
  const std::string log = file("armsim.log");
  EXPECT_NE(log.find("\n000050.000: Attached Cargo (point 0) to Arm (point 1)\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n000075.000: Detached Cargo from Arm\n"), std::string::npos) << log;
}

TEST_F(Demo, TheOperatorsSettingsAreKept) {
  const std::string arm = vesselEntry(file("end.scn"), "Arm:Tavrik");
  EXPECT_NE(arm.find("  ARM_SET1 "), std::string::npos) << arm;
  EXPECT_EQ(arm.find("  ARM_SET2 "), std::string::npos) << arm;
  EXPECT_NE(arm.find("  DIALOG\n"), std::string::npos) << "the dialog stayed open";
  EXPECT_NE(file("demo-10-hud-end.txt").find("\"Using shoulder frame\""), std::string::npos);
  EXPECT_NE(file("demo-10-hud-end.txt").find("\"Rotation speed: 10 deg/sec\""), std::string::npos);
  EXPECT_NE(file("demo-04-dialog-shoulder-frame.svg").find("<svg"), std::string::npos);
}

}  // namespace
