/*
 * Checks that sets of seven and of six joint angles give each angle by its joint code, take a
 * write to one joint alone, and hold zeros when built without values.
 */
#include "joint_set.h"

#include <gtest/gtest.h>

#include "ostrel/joint_angles.h"
#include "tavrik/joint_angles.h"

namespace {

template <class Angles>
void expectAddressedByCode(const std::array<double, Angles::count>& byCode) {
  Angles angles(byCode);
  for (int joint = 0; joint < Angles::count; ++joint) EXPECT_EQ(angles[joint], byCode[joint]) << joint;
  // No list passed in holds -1, so a write that spilled onto another joint would show in the next
  // loop.
  angles[0] = -1;
  EXPECT_EQ(angles[0], -1);
  for (int joint = 1; joint < Angles::count; ++joint) EXPECT_EQ(angles[joint], byCode[joint]) << joint;
  const Angles zero;
  for (int joint = 0; joint < Angles::count; ++joint) EXPECT_EQ(zero[joint], 0);
}

TEST(JointSet, AddressesEachAngleByItsJointCode) {
  expectAddressedByCode<tavrik::JointAngles>({10, 20, 30, 40, 50, 60, 70});
  expectAddressedByCode<ostrel::JointAngles>({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(tavrik::JointAngles({10, 20, 30, 40, 50, 60, 70})[tavrik::WY], 60);
  EXPECT_EQ(ostrel::JointAngles({1, 2, 3, 4, 5, 6})[ostrel::WR], 6);
}

}  // namespace
