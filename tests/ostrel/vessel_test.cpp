// The module arm's vessel: its points at construction, the placement that
// keeps the LEE tip at the origin, and the joints' limits and animation
// states.
#include <gtest/gtest.h>

#include "ostrel/geometry.h"
#include "ostrel/lee_system.h"
#include "ostrel_fixture.h"

using namespace ostrel;

namespace {

// Leaves room for rounding only.
constexpr double EXACT = 1e-12;

TEST_F(OstrelTest, AtConstructionTheWristPointsAreTheTipItsMarkersTheCameraAndTheLight) {
  loadArm();
  // The second point is 1 m beyond the tip along z and the third 1 m below it, so their
  // differences from the tip give the LEE's direction (0, 0, 1) and its rotation vector (0, -1,
  // 0).
  const VECTOR3 expected[5] = {{-0.188, 0.665, 5.43},
                               {-0.188, 0.665, 6.43},
                               {-0.188, -0.335, 5.43},
                               {-0.188, 0.907, 4.729},
                               {-0.188, 1.005, 4.72}};
  const arm::LeeMarks marks = arm->wristMarks();
  const VECTOR3 actual[5] = {marks.tip, marks.ahead, marks.reference, marks.camera, marks.light};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(vectorNear(actual[i], expected[i], EXACT)) << "point " << i;
}

TEST_F(OstrelTest, TheFirstPlacementPutsTheTipAtTheOriginAndMovesMountAndLightWithTheMeshes) {
  loadArm();
  VECTOR3 meshOffset{};
  arm->GetMeshOffset(arm->mesh.armMeshIndex, meshOffset);
  // The offset is the tip's construction position negated, which brings the tip to the origin.
  EXPECT_TRUE(vectorNear(meshOffset, {0.188, -0.665, -5.43}, EXACT));

  const Point lee = pointOf(arm->lee->payloadAttachment);
  EXPECT_TRUE(vectorNear(lee.pos, {0, 0, 0}, EXACT));
  EXPECT_TRUE(vectorNear(lee.dir, {0, 0, 1}, EXACT));
  EXPECT_TRUE(vectorNear(lee.rot, {0, -1, 0}, EXACT));

  const Point mount = pointOf(arm->mountAttachment);
  EXPECT_TRUE(vectorNear(mount.pos, {0.435, -0.196, -9.413}, EXACT));
  EXPECT_TRUE(vectorNear(mount.dir, {0, -1, 0}, EXACT));
  EXPECT_TRUE(vectorNear(mount.rot, {0, 0, 1}, EXACT));

  // The light moves by the same offset: 1.005 - 0.665 = 0.34 and 4.72 - 5.43 = -0.71.
  EXPECT_TRUE(vectorNear(arm->leeLight->GetPosition(), {0, 0.34, -0.71}, EXACT));
  EXPECT_TRUE(vectorNear(arm->leeLight->GetDirection(), {0, 0, 1}, EXACT));
}

TEST_F(OstrelTest, SetJointMapsTheAngleOntoItsAnimationAndRefusesAnglesBeyondTheLimit) {
  loadArm();
  // Both flags are cleared first, so that one found set afterwards can only come from setJoint.
  arm->pose.poseDirty = arm->pose.cameraDirty = false;
  EXPECT_FALSE(arm->setJoint(SY, -270.5));
  EXPECT_EQ(arm->pose.jointAngle[SY], 0.0);
  // The joint is still at 0 degrees, the middle of the span: (0 + 280) / 560 = 0.5.
  EXPECT_DOUBLE_EQ(state(arm->jointAnim[SY]), 0.5);
  EXPECT_FALSE(arm->pose.poseDirty || arm->pose.cameraDirty) << "a refused angle changes nothing";

  struct Case {
    int joint;
    double angle;
    double state;
  };
  // The state is (angle + 280) / 560, so 30 degrees gives 310 / 560. The limit of 270 itself is
  // accepted and stays 10 degrees short of the animation's end.
  for (const Case& c : {Case{WR, 270, 550.0 / 560}, Case{SY, 30, 310.0 / 560}, Case{WY, -270, 10.0 / 560}}) {
    arm->pose.poseDirty = arm->pose.cameraDirty = false;
    EXPECT_TRUE(arm->setJoint(c.joint, c.angle));
    // The state counts the span as the simulator stores it, a float.
    EXPECT_NEAR(state(arm->jointAnim[static_cast<std::size_t>(c.joint)]), c.state, 1e-7) << c.joint;
    EXPECT_EQ(arm->pose.jointAngle[c.joint], c.angle);
    EXPECT_TRUE(arm->pose.poseDirty && arm->pose.cameraDirty);
  }
}

TEST_F(OstrelTest, JointKeysDriveTheArmInEveryPreStep) {
  loadArm();
  arm->settings.armSpeed = 10;
  arm->keys.jointKeyCmd[SY] = 1;
  arm->keys.jointKeyCmd[WR] = -1;
  // Twenty frames of 0.05 s at 10 deg/s turn each joint by 0.5 degrees a frame, 10 in all, with
  // the sign of its command.
  run(1.0, 0.05);
  EXPECT_NEAR(arm->pose.jointAngle[SY], 10.0, 1e-9);
  EXPECT_NEAR(arm->pose.jointAngle[WR], -10.0, 1e-9);
}

}  // namespace

// The first pre-step drives the arm from its loaded pose, and the first
// post-step shows it.
TEST_F(OstrelTest, TheLoadedPoseHoldsFromTheFirstFrame) {
  loadArm("", "  RPOS 0 10 0\n  ARM_STATUS 20 30 -40 50 60 70\n");
  VECTOR3 pos, dir, up;
  ostrel::forwardKinematics(arm->pose.jointAngle, pos, dir, up);
  // Checked before any frame has run: loading alone must already have computed the end effector's
  // pose from the six angles.
  EXPECT_TRUE(vectorNear(arm->pose.eePos, pos, 1e-12));
  EXPECT_TRUE(vectorNear(arm->pose.eeDir, dir, 1e-12));
  EXPECT_TRUE(vectorNear(arm->pose.eeUp, up, 1e-12));
  sim().step(0.02);
  const VECTOR3 shown = arm->pose.eePosDisplay;
  arm->refreshReadouts();
  // The tolerance is 0: no joint moved, so computing the readouts again must give the very figures
  // the first frame left.
  EXPECT_TRUE(vectorNear(shown, arm->pose.eePosDisplay, 0));
}
