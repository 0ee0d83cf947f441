// The travel of every joint of both arms.
#pragma once

namespace arm {

// Degrees either way from the straight pose; setJoint refuses angles beyond.
constexpr double JOINT_LIMIT = 270.0;

inline bool isWithinJointLimit(double angle) {
  // Written as "within" so that a NaN angle is outside.
  return angle >= -JOINT_LIMIT && angle <= JOINT_LIMIT;
}

}  // namespace arm
