/*
 * Holds the module arm's kinematics to poses worked out by hand and checks how its one-step solver
 * treats a zero motion, a sideways move and a roll past 180 deg, mostly by handing the arm's
 * figures to the shared chain checks.
 */
#include "ostrel/kinematics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "agreement.h"
#include "chain_checks.h"

namespace {

using ostrel::JointAngles;

using ModuleAngles = std::array<double, 6>;
using chain_checks::UNCHECKED;

arm::EePose poseOf(const JointAngles& q) { return agreement::poseOf<ostrel::ModuleArmChain>(q); }

TEST(ModuleForwardKinematics, GivesTheKnownPoses) {
  // Turning SY by 90 takes the straight tip's (x, y) = (9.413, -0.436) to (0.436, 9.413). The
  // mixed pose is written to six decimals, hence its wider tolerance.
  chain_checks::expectKnownPoses<ostrel::ModuleArmChain>({
      {"straight", {0, 0, 0, 0, 0, 0}, {9.413, -0.436, -0.415}, {1, 0, 0}, {0, 0, 1}, 1e-12},
      {"mixed", {10, 20, 30, -40, 50, 60}, {7.049444, 1.820058, -4.881879}, {0.490383, 0.864330, -0.111619},
       {0.825579, -0.419686, 0.377203}, 1e-6},
      {"SY 90", {90, 0, 0, 0, 0, 0}, {0.436, 9.413, -0.415}, {0, 1, 0}, {0, 0, 1}, 1e-12},
      {"SP 90", {0, 90, 0, 0, 0, 0}, {-0.415, -0.436, -9.413}, {0, 0, -1}, {1, 0, 0}, 1e-12},
      {"EP 180", {0, 0, 180, 0, 0, 0}, {-1.447, -0.436, 0.415}, {-1, 0, 0}, {0, 0, -1}, 1e-12},
      {"WY 90", {0, 0, 0, 0, 90, 0}, {8.102, 0.875, -0.415}, {0, 1, 0}, UNCHECKED, 1e-12},
      {"WR 90", {0, 0, 0, 0, 0, 90}, {9.413, -0.436, -0.415}, {1, 0, 0}, {0, -1, 0}, 1e-12},
  });
}

TEST(ModuleIkStep, CommandingTheCurrentPoseMovesNothing) {
  chain_checks::expectTheCurrentPoseMovesNothing<ostrel::ModuleArmChain>({10, 20, 30, -40, 50, 60});
}

// Unlike the station arm's SR, the module arm's first joint takes part.
TEST(ModuleIkStep, TurnsTheShoulderYawForASidewaysMove) {
  const ModuleAngles q{0, 20, 30, -40, 10, 0};
  const arm::EePose current = poseOf(JointAngles(q));
  const arm::EePose target{current.pos + VECTOR3{0, 0.01, 0}, current.dir, current.up};
  const arm::IkStep<JointAngles> step = ostrel::solveIkStep(JointAngles(q), current, target);
  ASSERT_TRUE(step.solved());
  // At the straight arm's reach of 9.4 m, 1 cm sideways is about 0.06 deg, so 0.01 deg tells a
  // real turn from rounding.
  EXPECT_GT(std::fabs(step.angles[ostrel::SY]), 0.01);
}

TEST(ModuleIkStep, KeepsTheRollContinuousBeyondTheJointRange) {
  // A roll of 310 gives the same up vector as -50; the solver must return the one within 180 deg
  // of the current 260.
  chain_checks::expectTheRollKeptContinuous<ostrel::ModuleArmChain>({10, 20, 30, -40, 50, 260}, 310, 310);
}

}  // namespace
