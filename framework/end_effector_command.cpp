/*
 * Scales operator commands by speed and time into a small displacement, tells whether it is too
 * small to act on, and applies it to a pose in either reference frame. The functions keep no
 * state, so each result depends on its arguments alone.
 */
#include "end_effector_command.h"

#include <cmath>

#include "frame_math.h"
#include "reference_frame.h"

namespace arm {
namespace {

bool everyComponentWithin(const VECTOR3& v, double bound) {
  return std::fabs(v.x) <= bound && std::fabs(v.y) <= bound && std::fabs(v.z) <= bound;
}

// The matrix with columns a, b, c.
MATRIX3 fromColumns(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c) {
  return {{a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z}};
}

}  // namespace

VECTOR3 translationIncrement(const VECTOR3& command, double armSpeed, double duration) {
  // A full command at armSpeed 1 held for 0.1 s moves 0.01048 m.
  return command * EE_TRANSLATION_RATE * armSpeed * duration;
}

VECTOR3 rotationIncrement(const VECTOR3& command, double armSpeed, double duration) {
  return command * armSpeed * duration * RAD;
}

bool isBelowDeadBand(const EeDisplacement& displacement) {
  return everyComponentWithin(displacement.translation, EE_TRANSLATION_DEAD_BAND) &&
         everyComponentWithin(displacement.rotation, EE_ROTATION_DEAD_BAND);
}

EePose displacedPose(const EePose& pose, const EeDisplacement& displacement, int refFrame) {
  const VECTOR3& move = displacement.translation;
  const double pitch = displacement.rotation.x;
  const double yaw = displacement.rotation.y;
  const double roll = displacement.rotation.z;
  if (refFrame != EE_FRAME) {
    const VECTOR3 turn{{roll, pitch, yaw}};  // rotateXYZ applies z (yaw) first, x (roll) last
    return {pose.pos + move, rotateXYZ(pose.dir, turn), rotateXYZ(pose.up, turn)};
  }
  const VECTOR3& d = pose.dir;
  const VECTOR3& u = pose.up;
  const VECTOR3 s = crossp(u, d);
  // Each factor multiplied on the right turns about the axes as the factors before it left them,
  // so swapping two factors changes the result.
  const MATRIX3 turned = mul(mul(mul(fromColumns(d, s, u), rotationY(pitch)), rotationZ(yaw)), rotationX(roll));
  // The translation runs along the axes from before the turn; columns 1 and 3 are the turned d and
  // u.
  return {pose.pos + d * move.x + s * move.y + u * move.z,
          {{turned.m11, turned.m21, turned.m31}},
          {{turned.m13, turned.m23, turned.m33}}};
}

}  // namespace arm
