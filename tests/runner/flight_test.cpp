// Flying the station arm's end effector through the runner with the
// attitude controls: the tip moves at 0.1048 x armSpeed m/s along the
// commanded axis, and a step beyond reach is refused on the status line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tavrik/kinematics.h"
#include "text_files.h"

namespace {

namespace fs = std::filesystem;

using test_support::readFile;

// The joint angles of the saved "ARM_STATUS" line.
tavrik::JointAngles savedJoints(const std::string& scenario) {
  const size_t at = scenario.find("ARM_STATUS");
  EXPECT_NE(at, std::string::npos);
  std::array<double, 7> q{};
  std::istringstream(scenario.substr(at + 10)) >> q[0] >> q[1] >> q[2] >> q[3] >> q[4] >> q[5] >> q[6];
  return tavrik::JointAngles(q);
}

struct Pose {
  VECTOR3 pos, dir, up;
};

Pose poseOf(const tavrik::JointAngles& q) {
  Pose p;
  tavrik::forwardKinematics(q, p.pos, p.dir, p.up);
  return p;
}

class Flight : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = ::testing::TempDir() + "armsim_flight_" + std::to_string(getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  // Runs a free arm with these joint angles through the script; returns the
  // status lines printed. The scenario is saved at 0.2 s, once the first
  // frames have brought the pose up to date, and at 1 s: 40 steps apart.
  std::string fly(const std::string& joints, const std::string& script) {
    std::ofstream(dir + "/flight.scn") << "BEGIN_SHIPS\nArm:Tavrik\n  RPOS 0 0 0\n  ARM_STATUS " << joints
                                       << "\nEND\nEND_SHIPS\n";
    std::ofstream(dir + "/flight.txt") << script << "0.2 save start.scn\n1 save end.scn\n";
    const std::string command = "cd " + dir + " && " + ARMSIM_PATH + " run flight.scn --root " + ARM_DATA_ROOT +
                                " --script flight.txt --until 1.02 > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(dir + "/err.txt");
    return readFile(dir + "/out.txt");
  }

  Pose start() { return poseOf(savedJoints(readFile(dir + "/start.scn"))); }
  Pose end() { return poseOf(savedJoints(readFile(dir + "/end.scn"))); }

  std::string dir;
};

constexpr const char* kBent = "10 20 30 -60 30 -20 15";
// Linear attitude mode, forward (group 13) held.
constexpr const char* kForward = "0 attitude 2\n0 level 13 1\n";
// Ctrl + F, released: the shoulder frame.
constexpr const char* kShoulderFrame = "0 key down LCONTROL\n0 key down F\n0 key up F\n0 key up LCONTROL\n";

constexpr int kSteps = 40;
constexpr double kStep = 0.1048 * 0.02;  // metres per step at speed 1

// Each step is one linearised solve, so the tip may stray by up to 1e-6 m a step.
void expectMovedAlong(const Pose& a, const Pose& b, const VECTOR3& axis) {
  const VECTOR3 moved = b.pos - a.pos;
  EXPECT_NEAR(dotp(moved, axis), kSteps * kStep, kSteps * 1e-6);
  EXPECT_LT(length(moved - axis * dotp(moved, axis)), kSteps * 1e-6) << "off-axis drift beyond 1e-6 m per step";
  EXPECT_LT(length(b.dir - a.dir), 1e-5) << "the pointing direction holds";
}

TEST_F(Flight, ForwardInTheEeFrameMovesAlongThePointingDirection) {
  fly(kBent, kForward);
  const Pose a = start(), b = end();
  expectMovedAlong(a, b, a.dir);
}

TEST_F(Flight, ForwardInTheShoulderFrameMovesAlongShoulderX) {
  fly(kBent, std::string(kShoulderFrame) + kForward);
  expectMovedAlong(start(), end(), {1, 0, 0});
}

TEST_F(Flight, BeyondReachAtSpeed10TheStatusLineSaysWhyAndNothingMoves) {
  // Three releases of S: speed 1 -> 2 -> 5 -> 10.
  const std::string speed10 = "0 key down S\n0 key up S\n0 key down S\n0 key up S\n0 key down S\n0 key up S\n";
  const std::string out = fly("0 0 0 0 0 0 0", speed10 + kForward);
  EXPECT_NE(out.find("IK error - pos error "), std::string::npos) << out;
  EXPECT_EQ(readFile(dir + "/end.scn").find("ARM_STATUS 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 "
                                            "0.000000"),
            readFile(dir + "/end.scn").find("ARM_STATUS"));
}

}  // namespace
