// How both arms map an angle onto an animation. Every joint animation
// starts at state 0.5 and spans 560 deg (-280 to 280), so that a joint's
// rotation equals its angle.
//
// The simulator keeps a rotation's angle as a float in radians: a state
// computed from the span as written would turn the mesh by up to 1e-7 of the
// angle more or less than asked. States are therefore computed from the span
// as the simulator stores it, and the mesh turns by the angle to double
// precision.
#pragma once

#include "frame_math.h"

namespace arm {

constexpr double JOINT_ANIMATION_SPAN = 560.0;  // deg over the full animation
constexpr double NEUTRAL_STATE = 0.5;           // the joint's straight pose

// The span of a rotation of `spanDegrees`, in radians, as the simulator
// stores it.
inline double storedSpan(double spanDegrees) { return static_cast<float>(spanDegrees * RAD); }

// The state at which a rotation of `spanDegrees`, created at NEUTRAL_STATE
// where it stands at `neutralDegrees`, stands at `degrees`. The neutral angle
// maps onto NEUTRAL_STATE exactly.
inline double animationState(double degrees, double neutralDegrees, double spanDegrees) {
  return NEUTRAL_STATE + (degrees - neutralDegrees) * RAD / storedSpan(spanDegrees);
}

inline double jointAnimationState(double angle) { return animationState(angle, 0, JOINT_ANIMATION_SPAN); }

}  // namespace arm
