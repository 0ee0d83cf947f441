/*
 * Runs the station arm's forward kinematics and its single inverse-kinematics step against known
 * results. The shared chain checks are instantiated for StationArmChain. The other tests build a
 * pose from joint angles, alter one part of the target or the angles, and pass both to
 * solveIkStep, so the current pose has to come from the same angles as the step.
 */
#include "tavrik/kinematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "agreement.h"
#include "chain_checks.h"

namespace {

using tavrik::JointAngles;

using StationAngles = std::array<double, 7>;
using chain_checks::NOT_A_NUMBER;
using chain_checks::UNCHECKED;

arm::EePose poseOf(const JointAngles& q) { return agreement::poseOf<tavrik::StationArmChain>(q); }

TEST(StationForwardKinematics, GivesTheKnownPoses) {
  // The SY 90 row follows from the straight one with the yaw axis at x = 1.307: the tip lies 17.21
  // - 1.307 = 15.903 ahead of it, which becomes y, and the -1.655 offset becomes x = 1.307 + 1.655
  // = 2.962. The mixed row has a looser tolerance because its values are written to six decimals.
  chain_checks::expectKnownPoses<tavrik::StationArmChain>({
      {"straight", {0, 0, 0, 0, 0, 0, 0}, {17.21, -1.655, 0}, {1, 0, 0}, {0, 0, 1}, 1e-12},
      {"mixed", {10, 20, 30, -40, 50, 60, 70}, {14.225351, 4.539214, -1.877103}, {0.063725, 0.986255, -0.152448},
       {0.953094, -0.105437, -0.283716}, 1e-6},
      {"WR 90", {0, 0, 0, 0, 0, 0, 90}, {17.21, -1.655, 0}, {1, 0, 0}, {0, -1, 0}, 1e-12},
      {"SR 90", {90, 0, 0, 0, 0, 0, 0}, {17.21, 0, -1.655}, {1, 0, 0}, {0, -1, 0}, 1e-12},
      {"SY 90", {0, 90, 0, 0, 0, 0, 0}, {2.962, 15.903, 0}, {0, 1, 0}, UNCHECKED, 1e-12},
      {"EP 180", {0, 0, 0, 180, 0, 0, 0}, {0, -1.655, 1.406}, {-1, 0, 0}, {0, 0, -1}, 1e-12},
  });
}

TEST(StationIkStep, CommandingTheCurrentPoseMovesNothing) {
  for (const StationAngles& q : {StationAngles{0, 0, 0, 0, 0, 0, 0}, StationAngles{10, 20, 30, -40, 50, 60, 70},
                                 StationAngles{-35, 120, -80, 150, 10, -60, -130}}) {
    chain_checks::expectTheCurrentPoseMovesNothing<tavrik::StationArmChain>(q);
  }
}

TEST(StationIkStep, RefusesATargetBeyondReach) {
  const JointAngles straight;
  const arm::EePose current = poseOf(straight);
  const arm::EePose target{current.pos + VECTOR3{1, 0, 0}, current.dir, current.up};
  const arm::IkStep<JointAngles> step = tavrik::solveIkStep(straight, current, target);
  EXPECT_EQ(step.check.outcome, arm::IkOutcome::PositionError);
  EXPECT_GT(step.check.error, 0.01);
  char message[256];
  ASSERT_TRUE(arm::formatIkError(step.check, message, sizeof message));
  EXPECT_EQ(std::strncmp(message, "IK error - pos error ", 21), 0) << message;
}

// The continuity wrap can carry WR beyond the joint's range; refusing that
// angle is left to the vessel's setJoint.
TEST(StationIkStep, KeepsTheRollContinuousBeyondTheJointRange) {
  // A roll of -50 and one of 310 are the same orientation, but from 260 the first is 310 degrees
  // away and the second only 50.
  chain_checks::expectTheRollKeptContinuous<tavrik::StationArmChain>({0, 10, 20, 30, 40, 50, 260}, -50, 310);
}

TEST(StationIkStep, TakesAnUpVectorAlongThePointingDirection) {
  const JointAngles q(StationAngles{0, 10, 20, 30, 40, 50, 60});
  const arm::EePose current = poseOf(q);
  // Up parallel to the pointing direction fixes no roll, yet the step must still solve with a
  // finite WR; either sign of 90 passes.
  const arm::IkStep<JointAngles> step = tavrik::solveIkStep(q, current, {current.pos, current.dir, current.dir});
  ASSERT_TRUE(step.solved());
  EXPECT_TRUE(std::isfinite(step.angles[tavrik::WR]));
  EXPECT_NEAR(std::fabs(step.angles[tavrik::WR]), 90, 1e-6);
}

// Corrupt input must not come back as a solved step with NaN angles.
TEST(StationIkStep, RefusesNonFiniteInput) {
  const StationAngles q{0, 10, 20, 30, 40, 50, 60};
  const arm::EePose current = poseOf(JointAngles(q));
  StationAngles corrupt = q;
  // Comparisons with NaN are false, so a plain "error > limit" test would accept it.
  corrupt[tavrik::SP] = NOT_A_NUMBER;
  EXPECT_EQ(tavrik::solveIkStep(JointAngles(corrupt), current, current).check.outcome, arm::IkOutcome::PositionError);
  const arm::EePose lost{{NOT_A_NUMBER, 0, 0}, current.dir, current.up};
  EXPECT_EQ(tavrik::solveIkStep(JointAngles(q), current, lost).check.outcome, arm::IkOutcome::PositionError);
  const arm::EePose noUp{current.pos, current.dir, {0, 0, 0}};
  EXPECT_EQ(tavrik::solveIkStep(JointAngles(q), current, noUp).check.outcome, arm::IkOutcome::UpUndefined);
}

}  // namespace
