// The animated mesh and the forward kinematics describe the same arm: the
// module's rig, turning the mesh joint by joint, puts the LEE tip and its
// markers where the kinematic chain says, and the host poses the wrist of the
// mesh where the module's rig says, to the bit; and the operator's readout
// built from the markers.
#include <gtest/gtest.h>

#include <random>

#include "frame_math.h"
#include "ostrel/geometry.h"
#include "ostrel/kinematics.h"
#include "ostrel_fixture.h"
#include "random_joint_angles.h"
#include "reference_frame.h"

using namespace ostrel;

namespace {

constexpr int SAMPLES = 100;
constexpr UINT WRIST_ROLL_GROUP = 6;  // the group the wrist roll turns

TEST_F(OstrelTest, TheAnimatedTipAndMarkersAreTheForwardKinematicsPose) {
  loadArm();
  std::mt19937 random(20261215);
  for (int sample = 0; sample < SAMPLES; ++sample) {
    const auto q = test_support::randomJointAngles<JointAngles>(random);
    for (int joint = 0; joint < JointAngles::count; ++joint) ASSERT_TRUE(arm->setJoint(joint, q[joint]));
    VECTOR3 pos, pointing, up;
    forwardKinematics(q, pos, pointing, up);
    const arm::LeeMarks w = arm->wristMarks();
    EXPECT_TRUE(vectorNear(arm::vesselToShoulder(w.tip - SY_POS), pos, 1e-9)) << "sample " << sample;
    EXPECT_TRUE(vectorNear(arm::vesselToShoulder(w.direction()), pointing, 1e-9)) << "sample " << sample;
    // The mesh's down marker is the chain's up vector.
    EXPECT_TRUE(vectorNear(arm::vesselToShoulder(w.rotation()), up, 1e-9)) << "sample " << sample;
    EXPECT_TRUE(vectorNear(armVessel().rig.groupMotion(arm->mesh.armMeshIndex, WRIST_ROLL_GROUP).apply(LIGHT_POS),
                           w.light, 0))
        << "sample " << sample;
  }
}

TEST_F(OstrelTest, AtTheStraightPoseTheReadoutIsTheHalfTurnAboutX) {
  loadArm();
  run(0.02);
  ASSERT_TRUE(vectorNear(arm->pose.eePos, {9.413, -0.436, -0.415}, 1e-12));
  arm->refreshReadouts();
  EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, {370.590551, 17.165354, 16.338583}, 1e-6));
  EXPECT_NEAR(arm->pose.eeAttDisplay.x, 0, 1e-9);
  EXPECT_NEAR(arm->pose.eeAttDisplay.y, 0, 1e-9);
  EXPECT_NEAR(std::fabs(arm->pose.eeAttDisplay.z), 180, 1e-9);

  arm->settings.refFrame = arm::SHOULDER_FRAME;
  arm->refreshReadouts();
  EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, {370.590551, -17.165354, -16.338583}, 1e-6));
}

TEST_F(OstrelTest, SolveIkMovesShoulderYawWhenTheCommandNeedsIt) {
  loadArm();
  run(0.02);
  const VECTOR3 aside = arm->pose.eePos + VECTOR3{0, 0.05, 0};
  ASSERT_TRUE(arm->solveIK(aside, arm->pose.eeDir, arm->pose.eeUp));
  EXPECT_GT(std::fabs(arm->pose.jointAngle[SY]), 0.1);
  run(0.02);
  VECTOR3 pos, pointing, up;
  forwardKinematics(arm->pose.jointAngle, pos, pointing, up);
  EXPECT_TRUE(vectorNear(pos, aside, 0.01));
}

}  // namespace
