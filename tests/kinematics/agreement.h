// Checks of an arm's optimised kinematics against the step-by-step reference
// in extended precision, on joint angles from a fixed seed. Every figure must
// stay within 1e-12 (metres, unit vectors, degrees), except the roll angle:
// it comes from acos, whose slope near 0 and 180 deg turns the last bit of a
// double dot product into up to about 1e-11 deg, in any double evaluation.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <random>

#include "frame_math.h"
#include "framework/vector_near.h"
#include "ik_step.h"
#include "straightforward_kinematics.h"

namespace agreement {

using Wide = long double;

template <class Chain>
using WideAngles = std::array<Wide, Chain::Angles::count>;
template <class Chain>
using ReferencePose = Pose<Wide> (*)(const WideAngles<Chain>&);
template <class Chain>
using Solver = arm::IkStep<typename Chain::Angles> (*)(const typename Chain::Angles&, const arm::EePose&,
                                                       const arm::EePose&);

template <class Chain>
arm::EePose poseOf(const typename Chain::Angles& q) {
  arm::EePose pose;
  Chain::forwardKinematics(q, pose.pos, pose.dir, pose.up);
  return pose;
}

template <class Chain>
void expectForwardKinematicsAgrees(ReferencePose<Chain> reference) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 500; ++trial) {
    const auto q = randomAngles<Chain::Angles::count>(random, 270);
    const Pose<Wide> expected = reference(widenAngles<Wide>(q));
    const arm::EePose pose = poseOf<Chain>(typename Chain::Angles(q));
    EXPECT_TRUE(vectorNear(pose.pos, narrow(expected.pos), 1e-12)) << "trial " << trial;
    EXPECT_TRUE(vectorNear(pose.dir, narrow(expected.dir), 1e-12)) << "trial " << trial;
    EXPECT_TRUE(vectorNear(pose.up, narrow(expected.up), 1e-12)) << "trial " << trial;
  }
}

template <class Chain>
void expectJacobianAgrees(ReferencePose<Chain> reference) {
  const StraightforwardChain<Wide, Chain::Angles::count> chain{reference, Chain::firstColumnJoint};
  std::mt19937 random(7);
  for (int trial = 0; trial < 500; ++trial) {
    const auto q = randomAngles<Chain::Angles::count>(random, 270);
    const Eigen::Matrix<double, 6, 5> expected =
        straightforwardJacobian(chain, widenAngles<Wide>(q)).template cast<double>();
    const arm::IkJacobian jacobian = arm::differenceJacobian(Chain::jacobianAxes(typename Chain::Angles(q)));
    for (int column = 0; column < arm::IK_COLUMNS; ++column) {
      const auto& e = expected.col(column);
      EXPECT_TRUE(vectorNear(jacobian[column].pos, {e[0], e[1], e[2]}, 1e-12)) << "trial " << trial;
      EXPECT_TRUE(vectorNear(jacobian[column].dir, {e[3], e[4], e[5]}, 1e-12)) << "trial " << trial;
    }
  }
}

// A small commanded motion from `current`, as the operator makes them: up to
// 2 cm and about 0.3 deg per step.
inline arm::EePose smallMotion(std::mt19937& random, const arm::EePose& current) {
  std::uniform_real_distribution<double> offset(-0.02, 0.02);
  std::uniform_real_distribution<double> turn(-0.005, 0.005);
  const VECTOR3 turnAngles{turn(random), turn(random), turn(random)};
  return {current.pos + VECTOR3{offset(random), offset(random), offset(random)},
          arm::rotateXYZ(current.dir, turnAngles), arm::rotateXYZ(current.up, turnAngles)};
}

// The step from q toward target agrees with the reference's: the same
// decision and, solved, the same angles and pose. Joints before the
// differenced ones are held exactly. Returns whether the step was solved.
template <class Chain>
bool expectIkStepAgrees(ReferencePose<Chain> reference, Solver<Chain> solve,
                        const std::array<double, Chain::Angles::count>& q, const arm::EePose& target) {
  const StraightforwardChain<Wide, Chain::Angles::count> chain{reference, Chain::firstColumnJoint};
  const arm::EePose current = poseOf<Chain>(typename Chain::Angles(q));
  const auto expected = straightforwardIkStep(chain, widenAngles<Wide>(q), current, target);
  const arm::IkStep<typename Chain::Angles> step = solve(typename Chain::Angles(q), current, target);
  EXPECT_EQ(step.solved(), expected.solved);
  for (int joint = 0; joint < Chain::firstColumnJoint; ++joint) EXPECT_EQ(step.angles[joint], q[joint]);
  if (!step.solved() || !expected.solved) return false;
  for (int joint = Chain::firstColumnJoint; joint < Chain::rollJoint; ++joint) {
    EXPECT_NEAR(step.angles[joint], double(expected.angles[joint]), 1e-12) << "joint " << joint;
  }
  EXPECT_NEAR(step.angles[Chain::rollJoint], double(expected.angles[Chain::rollJoint]), 1e-10);
  EXPECT_TRUE(vectorNear(step.pose.pos, narrow(expected.pose.pos), 1e-12));
  EXPECT_TRUE(vectorNear(step.pose.dir, narrow(expected.pose.dir), 1e-12));
  EXPECT_TRUE(vectorNear(step.pose.up, narrow(expected.pose.up), 1e-12));
  return true;
}

// Small commanded motions from poses over the whole range.
template <class Chain>
void expectIkStepsAgree(ReferencePose<Chain> reference, Solver<Chain> solve) {
  std::mt19937 random(99);
  int solvedSteps = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    const auto q = randomAngles<Chain::Angles::count>(random, 180);
    const arm::EePose target = smallMotion(random, poseOf<Chain>(typename Chain::Angles(q)));
    if (expectIkStepAgrees<Chain>(reference, solve, q, target)) ++solvedSteps;
  }
  EXPECT_GT(solvedSteps, 200);
}

template <class Chain>
using LiteralPose = Pose<double> (*)(const std::array<double, Chain::Angles::count>&);

// From each pose q, exactly at a singularity: the solver decides as the
// literal evaluation in double and in long double (all three with the shared
// rank threshold) and takes the same steps. Of 20 small motions from each
// pose, those the remaining four directions reach are accepted: at least one
// from every pose.
template <class Chain>
void expectIkStepsAgreeAtSingularities(ReferencePose<Chain> reference, LiteralPose<Chain> literal, Solver<Chain> solve,
                                       std::initializer_list<std::array<double, Chain::Angles::count>> poses) {
  const StraightforwardChain<double, Chain::Angles::count> literalChain{literal, Chain::firstColumnJoint};
  std::mt19937 random(31);
  for (const auto& q : poses) {
    const arm::EePose current = poseOf<Chain>(typename Chain::Angles(q));
    int solvedSteps = 0;
    for (int motion = 0; motion < 20; ++motion) {
      SCOPED_TRACE(testing::Message() << "pose " << ::testing::PrintToString(q) << ", motion " << motion);
      const arm::EePose target = smallMotion(random, current);
      const bool solved = expectIkStepAgrees<Chain>(reference, solve, q, target);
      EXPECT_EQ(solved, straightforwardIkStep(literalChain, q, current, target).solved);
      if (solved) ++solvedSteps;
    }
    EXPECT_GE(solvedSteps, 1) << ::testing::PrintToString(q);
  }
}

}  // namespace agreement
