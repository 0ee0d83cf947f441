// How both arms map a joint angle onto its animation: every joint animation
// starts at state 0.5 and spans 560 deg (-280 to 280), so that a joint's
// rotation equals its angle.
#pragma once

#include "frame_math.h"

namespace arm {

constexpr double JOINT_ANIMATION_SPAN = 560.0;  // deg over the full animation
constexpr double NEUTRAL_STATE = 0.5;           // the joint's straight pose

inline double jointAnimationState(double angle) {
  return linearMap(-JOINT_ANIMATION_SPAN / 2, 0, JOINT_ANIMATION_SPAN / 2, 1, angle);
}

}  // namespace arm
