// Stored configurations and joint targets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tavrik/joint_angles.h"
#include "tavrik_fixture.h"

using namespace tavrik;

namespace {

// Compares without tolerance, since stored angles and targets are copied or clamped and not
// computed. A mismatch does not stop the loop, so one failure shows each wrong joint.
void expectAngles(const JointAngles& actual, const JointAngles& expected) {
  for (int joint = 0; joint < JointAngles::count; ++joint)
    EXPECT_EQ(actual[joint], expected[joint]) << "joint " << joint;
}

// Seven different sizes with alternating signs, so a swapped joint or a lost sign shows.
const JointAngles POSE({10, -20, 30, -40, 50, -60, 70});

}  // namespace

TEST_F(TavrikTest, StoredSetIsRecalledAsTargetsOnly) {
  loadArm();
  setJoints(POSE);
  arm->storeArmSet(3);
  // Set numbers count from 1 and the array from 0: set 3 is entry 2.
  EXPECT_TRUE(arm->sets.armSetValid[2]);
  // Moves the arm off the stored pose, so that a recall which moved the joints themselves would be
  // noticed below.
  setJoints(JointAngles({1, 1, 1, 1, 1, 1, 1}));
  arm->recallArmSet(3);
  expectAngles(arm->sets.jointTarget, POSE);
  // Half a second of frames' time passes with the targets far from the angles; the joints must
  // stay at 1 deg, so a target alone starts no motion.
  sim().step(0.5);
  expectAngles(arm->pose.jointAngle, JointAngles({1, 1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(arm->sets.armSetValid[2]) << "a set holding a pose is kept";
}

TEST_F(TavrikTest, SetNumbersOutsideOneToFourAndEmptySetsChangeNothing) {
  loadArm();
  setJoints(POSE);
  for (int set : {0, 5, -1}) arm->storeArmSet(set);
  EXPECT_EQ(arm->sets.armSetValid, (std::array<bool, 4>{}));
  // The targets start out non-zero, so recalling the empty set 1 would show if it copied zeros
  // over them.
  arm->sets.jointTarget = POSE;
  for (int set : {0, 1, 5}) arm->recallArmSet(set);
  expectAngles(arm->sets.jointTarget, POSE);
}

// A set of zero angles counts as valid right after storing, and the next frame clears its flag.
// The first test's posed set survives its frame, so the angles decide it and not the passing of
// time.
TEST_F(TavrikTest, TheStraightArmIsNotKeptAsASet) {
  loadArm();
  arm->storeArmSet(1);
  EXPECT_TRUE(arm->sets.armSetValid[0]);
  sim().step(0.02);
  EXPECT_FALSE(arm->sets.armSetValid[0]);
}

TEST_F(TavrikTest, SingleJointTargetIsHeldWithinTheJointRange) {
  loadArm();
  const struct {
    int joint;
    double value;
    // Joint numbers given to setJointTarget count from 1, so 1 sets SR and 7 sets WR. Values
    // beyond the range are clamped, infinity included: 300 gives 270 and -300 gives -270. NaN has
    // no nearest limit and leaves the target alone, as do the numbers 0, 8 and -3.
    int changed;  // joint code, or -1
    double target;
  } cases[] = {
      {1, 12.5, SR, 12.5},
      {7, -300, WR, -270},
      {4, 300, EP, 270},
      {0, 10, -1, 0},
      {8, 10, -1, 0},
      {-3, 10, -1, 0},
      {2, std::numeric_limits<double>::quiet_NaN(), -1, 0},
      {3, std::numeric_limits<double>::infinity(), SP, 270},
  };
  for (const auto& c : cases) {
    // Zeroed for each case, so the loop below also catches a write to a joint other than the one
    // asked for.
    arm->sets.jointTarget = JointAngles();
    arm->setJointTarget(c.joint, c.value);
    for (int joint = 0; joint < JointAngles::count; ++joint)
      EXPECT_EQ(arm->sets.jointTarget[joint], joint == c.changed ? c.target : 0.0) << c.joint << " " << c.value;
  }
}

// Unlike setJointTarget, the list version keeps 300 as it is and treats infinity as the end of the
// usable values. Values before the stop are still applied: {1, inf, 3} sets the first joint and
// leaves the other six.
TEST_F(TavrikTest, AllJointTargetsTakeTheValuesGivenUnclamped) {
  loadArm();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::string what;
    std::vector<double> values;
    JointAngles targets;
  } cases[] = {
      {"three values", {10, 20, 30}, JointAngles({10, 20, 30, 5, 5, 5, 5})},
      {"seven, unclamped", {1, 2, 3, 4, 5, 6, 300}, JointAngles({1, 2, 3, 4, 5, 6, 300})},
      {"more than seven", {1, 2, 3, 4, 5, 6, 7, 8, 9}, JointAngles({1, 2, 3, 4, 5, 6, 7})},
      {"none", {}, JointAngles({5, 5, 5, 5, 5, 5, 5})},
      {"stops at a value that is not finite", {1, inf, 3}, JointAngles({1, 5, 5, 5, 5, 5, 5})},
      {"stops at NaN", {std::nan(""), 2}, JointAngles({5, 5, 5, 5, 5, 5, 5})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The old value 5 tells an untouched joint from one overwritten with zero.
    arm->sets.jointTarget = JointAngles({5, 5, 5, 5, 5, 5, 5});
    arm->setAllJointTargets(c.values);
    expectAngles(arm->sets.jointTarget, c.targets);
  }
}
