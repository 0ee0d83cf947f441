#include "ostrel/kinematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "agreement.h"
#include "framework/vector_near.h"

namespace {

using ostrel::JointAngles;

using ModuleAngles = std::array<double, 6>;
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr VECTOR3 UNCHECKED{NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER};

EePose poseOf(const JointAngles& q) { return agreement::poseOf<ostrel::ModuleArmChain>(q); }

struct PoseFigure {
  const char* name;
  ModuleAngles q;
  VECTOR3 pos, dir, up;  // UNCHECKED leaves the vector unchecked
  double tolerance;
};

TEST(ModuleForwardKinematics, GivesTheKnownPoses) {
  const PoseFigure figures[] = {
      {"straight", {0, 0, 0, 0, 0, 0}, {9.413, -0.436, -0.415}, {1, 0, 0}, {0, 0, 1}, 1e-12},
      {"mixed", {10, 20, 30, -40, 50, 60}, {7.049444, 1.820058, -4.881879}, {0.490383, 0.864330, -0.111619},
       {0.825579, -0.419686, 0.377203}, 1e-6},
      {"SY 90", {90, 0, 0, 0, 0, 0}, {0.436, 9.413, -0.415}, {0, 1, 0}, {0, 0, 1}, 1e-12},
      {"SP 90", {0, 90, 0, 0, 0, 0}, {-0.415, -0.436, -9.413}, {0, 0, -1}, {1, 0, 0}, 1e-12},
      {"EP 180", {0, 0, 180, 0, 0, 0}, {-1.447, -0.436, 0.415}, {-1, 0, 0}, {0, 0, -1}, 1e-12},
      {"WY 90", {0, 0, 0, 0, 90, 0}, {8.102, 0.875, -0.415}, {0, 1, 0}, UNCHECKED, 1e-12},
      {"WR 90", {0, 0, 0, 0, 0, 90}, {9.413, -0.436, -0.415}, {1, 0, 0}, {0, -1, 0}, 1e-12},
  };
  for (const PoseFigure& figure : figures) {
    SCOPED_TRACE(figure.name);
    const EePose pose = poseOf(JointAngles(figure.q));
    EXPECT_TRUE(vectorNear(pose.pos, figure.pos, figure.tolerance));
    EXPECT_TRUE(vectorNear(pose.dir, figure.dir, figure.tolerance));
    if (!std::isnan(figure.up.x)) {
      EXPECT_TRUE(vectorNear(pose.up, figure.up, figure.tolerance));
    }
  }
}

TEST(ModuleForwardKinematics, AgreesWithTheStepByStepChain) {
  agreement::expectForwardKinematicsAgrees<ostrel::ModuleArmChain>(straightforwardModulePose<agreement::Wide>);
}

TEST(ModuleJacobian, AgreesWithTenChainEvaluations) {
  agreement::expectJacobianAgrees<ostrel::ModuleArmChain>(straightforwardModulePose<agreement::Wide>);
}

TEST(ModuleIkStep, AgreesWithTheStepByStepSolver) {
  agreement::expectIkStepsAgree<ostrel::ModuleArmChain>(straightforwardModulePose<agreement::Wide>,
                                                        ostrel::solveIkStep);
}

TEST(ModuleIkStep, CommandingTheCurrentPoseMovesNothing) {
  const ModuleAngles q{10, 20, 30, -40, 50, 60};
  const EePose current = poseOf(JointAngles(q));
  const IkStep<JointAngles> step = ostrel::solveIkStep(JointAngles(q), current, current);
  ASSERT_TRUE(step.solved());
  for (int joint = ostrel::SY; joint <= ostrel::WY; ++joint) EXPECT_EQ(step.angles[joint], q[joint]);
  EXPECT_NEAR(step.angles[ostrel::WR], q[ostrel::WR], 1e-6);
}

// Unlike the station arm's SR, the module arm's first joint takes part.
TEST(ModuleIkStep, TurnsTheShoulderYawForASidewaysMove) {
  const ModuleAngles q{0, 20, 30, -40, 10, 0};
  const EePose current = poseOf(JointAngles(q));
  const EePose target{current.pos + VECTOR3{0, 0.01, 0}, current.dir, current.up};
  const IkStep<JointAngles> step = ostrel::solveIkStep(JointAngles(q), current, target);
  ASSERT_TRUE(step.solved());
  EXPECT_GT(std::fabs(step.angles[ostrel::SY]), 0.01);
}

TEST(ModuleIkStep, KeepsTheRollContinuousBeyondTheJointRange) {
  const ModuleAngles q{10, 20, 30, -40, 50, 260};
  ModuleAngles commandedRoll = q;
  commandedRoll[ostrel::WR] = 310;
  const EePose current = poseOf(JointAngles(q));
  const EePose target{current.pos, current.dir, poseOf(JointAngles(commandedRoll)).up};
  const IkStep<JointAngles> step = ostrel::solveIkStep(JointAngles(q), current, target);
  ASSERT_TRUE(step.solved());
  EXPECT_NEAR(step.angles[ostrel::WR], 310, 1e-6);
  EXPECT_TRUE(vectorNear(step.pose.up, target.up, 1e-9));
}

}  // namespace
