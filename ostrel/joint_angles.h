// The module arm's joint codes and joint-angle set: the station arm's joints
// without the shoulder roll.
#pragma once

#include <array>

#include "joint_set.h"

namespace ostrel {

// Joint codes, counted from the shoulder; operator texts number them from 1.
enum Joint : int { SY, SP, EP, WP, WY, WR };

struct JointLayout {
  static constexpr int count = 6;
  static constexpr std::array<int, count> declarationOrder{WY, WP, WR, EP, SP, SY};
};

using JointAngles = arm::JointSet<JointLayout>;

}  // namespace ostrel
