// Joint-mode driving: the speed setting, the joint keys and the dialog's
// joint buttons.
#include <gtest/gtest.h>

#include "tavrik/kinematics.h"
#include "tavrik_fixture.h"

using namespace tavrik;

TEST_F(TavrikTest, HeldJointKeyTurnsItsJointAtTheSpeedSetting) {
  loadArm();
  arm->settings.armSpeed = 10;
  arm->keys.jointKeyCmd[SR] = 1;
  for (int step = 1; step <= 3; ++step) {
    sim().step(0.1);
    // 10 deg/s for 0.1 s adds 1 degree a step. The key command is set once and stays held through
    // all three steps.
    EXPECT_NEAR(arm->pose.jointAngle[SR], step * 1.0, 1e-12);
  }
}

TEST_F(TavrikTest, SeveralJointKeysMoveTheirJointsInOneStep) {
  loadArm();
  arm->keys.jointKeyCmd[SR] = 1;   // key 1
  arm->keys.jointKeyCmd[SY] = -1;  // Ctrl + 2
  sim().step(0.5);
  EXPECT_EQ(arm->pose.jointAngle[SR], 0.5);
  EXPECT_EQ(arm->pose.jointAngle[SY], -0.5);
  EXPECT_EQ(arm->pose.jointAngle[SP], 0.0);
}

TEST_F(TavrikTest, AMoveBeyondTheLimitIsRefusedWhole) {
  loadArm();
  ASSERT_TRUE(arm->setJoint(EP, 269.5));
  arm->keys.jointKeyCmd[EP] = 1;
  // 269.5 + 1 deg/s * 1 s would pass 270, and the joint stays put instead of stopping at the
  // limit. The half-second step then lands on 270 exactly, which is allowed.
  sim().step(1.0);
  EXPECT_EQ(arm->pose.jointAngle[EP], 269.5) << "270.5 is refused";
  sim().step(0.5);
  EXPECT_EQ(arm->pose.jointAngle[EP], 270.0);
}

TEST_F(TavrikTest, ARefusedKeyMoveStillRefreshesThePose) {
  loadArm();
  ASSERT_TRUE(arm->setJoint(SY, 270));
  // This step takes up the change setJoint made, so in the next one only the refused key can
  // prompt a new pose.
  sim().step(0.02);
  arm->pose.eePos = {0, 0, 0};  // stale on purpose: only forward kinematics restores it
  arm->keys.jointKeyCmd[SY] = 1;
  sim().step(0.02);
  EXPECT_EQ(arm->pose.jointAngle[SY], 270.0);
  VECTOR3 pos, dir, up;
  forwardKinematics(arm->pose.jointAngle, pos, dir, up);
  EXPECT_TRUE(vectorNear(arm->pose.eePos, pos, 0));
}

TEST_F(TavrikTest, SpeedCyclesThroughItsSettings) {
  loadArm();
  for (int expected : {2, 5, 10, 1}) {
    arm->cycleArmSpeed();
    EXPECT_EQ(arm->settings.armSpeed, expected);
  }
  // 7 is not one of the settings, and the cycle returns from it to 1.
  arm->settings.armSpeed = 7;
  arm->cycleArmSpeed();
  EXPECT_EQ(arm->settings.armSpeed, 1);
}

TEST_F(TavrikTest, DialogJointButtonMovesOneJointWhateverGatesThePreStep) {
  loadArm();
  arm->fold.foldState = {AnimState::CLOSED, 0.0};
  arm->settings.armSpeed = 5;
  sim().step(0.02);
  // No step runs after this call, so the button itself must move the joint: 5 deg/s * 0.05 s =
  // 0.25 degrees.
  arm->driveJointFromButton(EP, +1, 0.05);
  EXPECT_DOUBLE_EQ(arm->pose.jointAngle[EP], 0.25);
  EXPECT_TRUE(arm->pose.jointsMoved);
  arm->driveJointFromButton(WR, -1, 0.05);
  EXPECT_DOUBLE_EQ(arm->pose.jointAngle[WR], -0.25);

  ASSERT_TRUE(arm->setJoint(SP, 269.9));
  // 269.9 + 0.25 = 270.15 lies past the limit.
  arm->driveJointFromButton(SP, +1, 0.05);
  EXPECT_EQ(arm->pose.jointAngle[SP], 269.9) << "refused at the limit";
}
