// Joint angles from a seeded generator, for tests that sample an arm's
// whole range.
#pragma once

#include <random>

namespace test_support {

// Each joint of the set, in joint-code order, drawn uniformly from the
// joint's whole travel, -270 to 270 deg.
template <class Angles>
Angles randomJointAngles(std::mt19937& random) {
  std::uniform_real_distribution<double> angle(-270, 270);
  Angles q;
  for (int joint = 0; joint < Angles::count; ++joint) q[joint] = angle(random);
  return q;
}

}  // namespace test_support
