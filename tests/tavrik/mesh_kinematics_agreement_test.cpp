// The animated mesh and the forward kinematics describe the same arm: the
// module's rig, turning the mesh joint by joint, puts the free LEE's tip and
// markers where the kinematic chain says, whichever LEE is the base; and the
// host poses the LEE2 end of the mesh where the module's rig says, to the bit.
#include <gtest/gtest.h>

#include <random>

#include "frame_math.h"
#include "random_joint_angles.h"
#include "tavrik/geometry.h"
#include "tavrik/kinematics.h"
#include "tavrik_fixture.h"

using namespace tavrik;

namespace {

constexpr int SAMPLES = 100;
constexpr UINT LEE2_END_GROUP = 44;  // a group the wrist roll turns

// Components of v along the axes ex, ey, ez (mesh frame).
VECTOR3 along(const VECTOR3& ex, const VECTOR3& ey, const VECTOR3& ez, const VECTOR3& v) {
  return {dotp(v, ex), dotp(v, ey), dotp(v, ez)};
}

}  // namespace

TEST_F(TavrikTest, WithLee1TheBaseTheAnimatedTipIsTheForwardKinematicsPose) {
  loadArm();
  std::mt19937 random(20240611);
  for (int sample = 0; sample < SAMPLES; ++sample) {
    const auto q = test_support::randomJointAngles<JointAngles>(random);
    setJoints(q);
    VECTOR3 pos, dir, up;
    forwardKinematics(q, pos, dir, up);
    const arm::LeeMarks w = arm->wristMarks();
    EXPECT_TRUE(vectorNear(arm::vesselToShoulder(w.tip - ROLL1_POS), pos, 1e-9)) << "sample " << sample;
    EXPECT_TRUE(vectorNear(arm::vesselToShoulder(w.direction()), dir, 1e-9)) << "sample " << sample;
    // The mesh's up marker points along the LEE's top, the chain's up vector below it.
    EXPECT_TRUE(vectorNear(arm::vesselToShoulder(w.rotation()), -up, 1e-9)) << "sample " << sample;
    EXPECT_TRUE(
        vectorNear(armVessel().rig.groupMotion(arm->mesh.armMeshIndex, LEE2_END_GROUP).apply(ROLL2_POS), w.tip, 0))
        << "sample " << sample;
  }
}

TEST_F(TavrikTest, WithLee2TheBaseTheLee1TipSeenFromLee2IsTheForwardKinematicsPose) {
  loadArm();
  arm->activeLee = 0;
  arm->baseLee = 1;
  std::mt19937 random(19990531);
  for (int sample = 0; sample < SAMPLES; ++sample) {
    const auto q = test_support::randomJointAngles<JointAngles>(random);
    setJoints(q);
    VECTOR3 pos, dir, up;
    forwardKinematics(q, pos, dir, up);
    // The base LEE's frame as the shoulder frame: x into the arm (against
    // the LEE's outward axis), z against its up marker, y = outward x up.
    const arm::LeeMarks w = arm->wristMarks();
    const VECTOR3 outward = w.direction();
    const VECTOR3 top = w.rotation();
    const VECTOR3 ex = -outward, ey = crossp(outward, top), ez = -top;
    // The ends differ by a millimetre here and there, so the positions agree to a few.
    EXPECT_TRUE(vectorNear(along(ex, ey, ez, ROLL1_POS - w.tip), pos, 5e-3)) << "sample " << sample;
    EXPECT_TRUE(vectorNear(along(ex, ey, ez, {0, 0, -1}), dir, 1e-9)) << "sample " << sample;
    EXPECT_TRUE(vectorNear(along(ex, ey, ez, {0, 1, 0}), -up, 1e-9)) << "sample " << sample;
  }
}
