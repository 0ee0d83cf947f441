// Checks that each arm's kinematics tests run on its chain with the arm's
// own figures: poses worked out by hand, a step that commands the current
// pose, and the roll kept continuous by the one-step solver.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "agreement.h"
#include "framework/vector_near.h"

namespace chain_checks {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr VECTOR3 UNCHECKED{NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER};

template <class Chain>
using AnglesByCode = std::array<double, Chain::Angles::count>;

// The pose of the chain's tip for the angles q.
template <class Chain>
struct PoseFigure {
  const char* name;
  AnglesByCode<Chain> q;
  VECTOR3 pos, dir, up;  // UNCHECKED leaves the vector unchecked
  double tolerance;
};

template <class Chain>
void expectKnownPoses(std::initializer_list<PoseFigure<Chain>> figures) {
  for (const PoseFigure<Chain>& figure : figures) {
    SCOPED_TRACE(figure.name);
    const arm::EePose pose = agreement::poseOf<Chain>(typename Chain::Angles(figure.q));
    EXPECT_TRUE(vectorNear(pose.pos, figure.pos, figure.tolerance));
    EXPECT_TRUE(vectorNear(pose.dir, figure.dir, figure.tolerance));
    if (!std::isnan(figure.up.x)) {
      EXPECT_TRUE(vectorNear(pose.up, figure.up, figure.tolerance));
    }
  }
}

// Commanding the pose the angles already have moves no joint before the
// roll; the roll, which comes from acos, returns to within 1e-6 deg.
template <class Chain>
void expectTheCurrentPoseMovesNothing(const AnglesByCode<Chain>& q) {
  using Angles = typename Chain::Angles;
  const arm::EePose current = agreement::poseOf<Chain>(Angles(q));
  const arm::IkStep<Angles> step = Chain::solveIkStep(Angles(q), current, current);
  ASSERT_TRUE(step.solved());
  for (int joint = 0; joint < Chain::rollJoint; ++joint) EXPECT_EQ(step.angles[joint], q[joint]);
  EXPECT_NEAR(step.angles[Chain::rollJoint], q[Chain::rollJoint], 1e-6);
}

// From the angles q, a step that commands the up vector of q with the roll
// at `commandedRoll` reaches it with the roll at `continuousRoll`.
template <class Chain>
void expectTheRollKeptContinuous(const AnglesByCode<Chain>& q, double commandedRoll, double continuousRoll) {
  using Angles = typename Chain::Angles;
  AnglesByCode<Chain> rolled = q;
  rolled[Chain::rollJoint] = commandedRoll;
  const arm::EePose current = agreement::poseOf<Chain>(Angles(q));
  const arm::EePose target{current.pos, current.dir, agreement::poseOf<Chain>(Angles(rolled)).up};
  const arm::IkStep<Angles> step = Chain::solveIkStep(Angles(q), current, target);
  ASSERT_TRUE(step.solved());
  EXPECT_NEAR(step.angles[Chain::rollJoint], continuousRoll, 1e-6);
  EXPECT_TRUE(vectorNear(step.pose.up, target.up, 1e-9));
}

}  // namespace chain_checks
