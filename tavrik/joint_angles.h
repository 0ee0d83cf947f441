// The station arm's joint codes and joint-angle set.
#pragma once

#include <array>

#include "joint_set.h"

namespace tavrik {

// Joint codes, counted from the base LEE; operator texts number them from 1.
enum Joint : int { SR, SY, SP, EP, WP, WY, WR };

struct JointLayout {
  static constexpr int count = 7;
  static constexpr std::array<int, count> declarationOrder{WY, WP, WR, EP, SP, SY, SR};
};

using JointAngles = arm::JointSet<JointLayout>;

}  // namespace tavrik
