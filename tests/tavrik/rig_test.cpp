// The station arm's rig: joint driving, the boom fold and the boom cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "affine.h"
#include "frame_math.h"
#include "tavrik/geometry.h"
#include "tavrik/operator_interface.h"
#include "tavrik_fixture.h"

using namespace tavrik;

namespace {

struct SetJointCase {
  const char* name;
  int activeLee;
  int joint;
  double angle;
  bool accepted;
  int meshOrder;  // the mesh joint expected to turn
  double state;   // its animation state afterwards
};

// Mesh orders: roll 1, yaw 1, pitch 1, elbow, pitch 2, yaw 2, roll 2.
const SetJointCase SET_JOINT_CASES[] = {
    {"upper limit", 1, SR, 270, true, 0, 0.98214285714285710},
    {"lower limit", 1, WR, -270, true, 6, 10.0 / 560},
    {"beyond the upper limit", 1, SR, 270.001, false, 0, 0.5},
    {"beyond the lower limit", 1, SR, -270.001, false, 0, 0.5},
    {"not a number", 1, SR, std::numeric_limits<double>::quiet_NaN(), false, 0, 0.5},
    {"yaw with LEE1 the base", 1, SY, 30, true, 1, 310.0 / 560},
    {"yaw with LEE2 the base turns yaw 2 the other way", 0, SY, 30, true, 5, 1 - 310.0 / 560},
    {"wrist yaw with LEE2 the base turns yaw 1 the other way", 0, WY, 30, true, 1, 1 - 310.0 / 560},
    {"pitch with LEE2 the base keeps its sense", 0, SP, 30, true, 4, 310.0 / 560},
    {"roll with LEE2 the base is roll 2", 0, SR, -30, true, 6, 250.0 / 560},
};

class SetJointTest : public TavrikTest, public ::testing::WithParamInterface<SetJointCase> {};

// The motion the host gives mesh group `group` of the arm mesh.
host::Affine groupMotion(const HostVessel& v, UINT group) { return v.rig.groupMotion(0, group); }

::testing::AssertionResult sameMotion(const host::Affine& actual, const host::Affine& expected) {
  const MATRIX3& a = actual.R;
  const MATRIX3& e = expected.R;
  const double rows[9][2] = {{a.m11, e.m11}, {a.m12, e.m12}, {a.m13, e.m13}, {a.m21, e.m21}, {a.m22, e.m22},
                             {a.m23, e.m23}, {a.m31, e.m31}, {a.m32, e.m32}, {a.m33, e.m33}};
  for (const auto& pair : rows)
    if (!(std::fabs(pair[0] - pair[1]) <= 1e-12)) return ::testing::AssertionFailure() << "rotations differ";
  return vectorNear(actual.t, expected.t, 1e-12);
}

VECTOR3 turnedAbout(const VECTOR3& pivot, const VECTOR3& axis, double radians, const VECTOR3& point) {
  return pivot + arm::rotateAboutAxis(axis, radians, point - pivot);
}

}  // namespace

TEST_P(SetJointTest, DrivesTheMappedMeshJoint) {
  const SetJointCase& c = GetParam();
  loadArm();
  sim().step(0.02);  // settles the flags of the first frame
  arm->activeLee = c.activeLee;
  arm->baseLee = 1 - c.activeLee;
  const UINT animation = arm->jointAnim[1][c.meshOrder];

  EXPECT_EQ(arm->setJoint(c.joint, c.angle), c.accepted);
  // The state counts the span as the simulator stores it, a float.
  EXPECT_NEAR(state(animation), c.state, 1e-7);
  if (c.accepted) {
    EXPECT_EQ(arm->pose.jointAngle[c.joint], c.angle);
  } else {
    EXPECT_EQ(arm->pose.jointAngle[c.joint], 0.0);
  }
  EXPECT_EQ(arm->pose.poseDirty, c.accepted);
  EXPECT_EQ(arm->pose.cameraDirty, c.accepted);
  EXPECT_FALSE(arm->pose.jointsMoved) << "callers set it";
  for (int order = 0; order < JointAngles::count; ++order) {
    if (order != c.meshOrder) {
      EXPECT_EQ(state(arm->jointAnim[1][order]), 0.5) << "mesh joint " << order;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SetJointTest, ::testing::ValuesIn(SET_JOINT_CASES), [](const auto& instance) {
  std::string name = instance.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

TEST_F(TavrikTest, FoldingTurnsBothHingesAndCarriesTheBoomCamerasButNotTheWrist) {
  loadArm();
  const auto boomA = arm->boomCamPoints(BOOM_A_CAMERA);
  const auto boomB = arm->boomCamPoints(BOOM_B_CAMERA);
  const VECTOR3 wristTip = arm->wristMarks().tip;
  arm->fold.foldState = {AnimState::CLOSING, 1.0};
  run(10.0, 0.02);
  ASSERT_EQ(arm->fold.foldState.action, AnimState::CLOSED);
  ASSERT_EQ(state(arm->fold.foldAnim), 0.0);

  const HostVessel& v = armVessel();
  // The fold's half turn as the simulator stores it, a float.
  const double halfTurn = arm::storedSpan(180.0);
  const host::Affine hingeA = host::rotationAbout(FOLD_A_POS, {1, 0, 0}, -halfTurn);
  const host::Affine hingeB = host::rotationAbout(FOLD_B_POS, {1, 0, 0}, -halfTurn);
  // The pans ride on the hinges; the tilts sit a degree off the modelled pose.
  for (UINT group : {28u, 31u, 32u, 26u}) EXPECT_TRUE(sameMotion(groupMotion(v, group), hingeA)) << group;
  for (UINT group : {33u, 35u, 38u, 36u}) EXPECT_TRUE(sameMotion(groupMotion(v, group), hingeB)) << group;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(vectorNear(arm->boomCamPoints(BOOM_A_CAMERA)[i],
                           turnedAbout(FOLD_A_POS, {1, 0, 0}, -halfTurn, boomA[i]), 1e-12));
    EXPECT_TRUE(vectorNear(arm->boomCamPoints(BOOM_B_CAMERA)[i],
                           turnedAbout(FOLD_B_POS, {1, 0, 0}, -halfTurn, boomB[i]), 1e-12));
  }
  for (UINT group : {34u, 42u, 43u, 44u, 64u}) EXPECT_TRUE(sameMotion(groupMotion(v, group), host::Affine{})) << group;
  EXPECT_TRUE(vectorNear(arm->wristMarks().tip, wristTip, 0));
}

TEST_F(TavrikTest, BoomCameraAnglesMapOntoTheirAnimations) {
  loadArm();
  arm->cameras.boomCamAngle = {175, -92, -175, 90};
  arm->applyCameraAnimations();
  // States count the spans as the simulator stores them, floats.
  EXPECT_NEAR(state(arm->cameras.boomCamAnim[tavrik::Tavrik::BOOM_A_PAN_ANIM]), 1.0, 1e-7);
  EXPECT_NEAR(state(arm->cameras.boomCamAnim[tavrik::Tavrik::BOOM_A_TILT_ANIM]), 0.0, 1e-7);
  EXPECT_NEAR(state(arm->cameras.boomCamAnim[tavrik::Tavrik::BOOM_B_PAN_ANIM]), 0.0, 1e-7);
  EXPECT_NEAR(state(arm->cameras.boomCamAnim[tavrik::Tavrik::BOOM_B_TILT_ANIM]), 1.0, 1e-7);

  // A pan turns the camera points about the pan axis through the pan pivot.
  arm->cameras.boomCamAngle = {0, -1, 0, -1};  // the modelled pose
  arm->applyCameraAnimations();
  const auto before = arm->boomCamPoints(BOOM_B_CAMERA);
  arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_B_PAN] = 30;
  arm->applyCameraAnimations();
  const auto after = arm->boomCamPoints(BOOM_B_CAMERA);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(vectorNear(after[i], turnedAbout(BOOM_B_PAN_POS, {-1, 0, 0}, 30 * RAD, before[i]), 1e-12)) << i;
}
