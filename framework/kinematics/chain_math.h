// Small pieces the arms' closed-form chains share.
#pragma once

#include <cmath>

#include "frame_math.h"
#include "ik_step.h"

namespace arm {

struct SinCos {
  double sin;
  double cos;
};

// Sine and cosine of an angle given in degrees.
inline SinCos sinCosDegrees(double degrees) {
  const double radians = degrees * RAD;
  return {std::sin(radians), std::cos(radians)};
}

// Sine and cosine of the sum of two angles, without another trig call.
inline SinCos sumOf(const SinCos& a, const SinCos& b) {
  return {a.sin * b.cos + a.cos * b.sin, a.cos * b.cos - a.sin * b.sin};
}

// An arm's forward kinematics from its closed-form chain: ClosedForm, built
// from the angles q, holds the tip, its unit pointing direction dir and
// wristYawAxis, the up vector with the roll joint at 0, about dir.
template <class ClosedForm, class Angles>
void closedFormPose(const Angles& q, int rollJoint, VECTOR3& pos, VECTOR3& dir, VECTOR3& up) {
  const ClosedForm chain(q);
  pos = chain.tip;
  dir = chain.dir;
  up = rotateAboutAxis(chain.dir, q[rollJoint] * RAD, chain.wristYawAxis);
}

// The tip, its pointing direction and the axes of the joints the solver
// differences, which in both arms are a shoulder yaw, three parallel pitch
// joints and a wrist yaw: ClosedForm holds each axis with a point on it.
template <class ClosedForm, class Angles>
ChainAxes closedFormAxes(const Angles& q) {
  const ClosedForm chain(q);
  return {chain.tip,
          chain.dir,
          {{{chain.yawAxis, chain.shoulderYawPivot},
            {chain.pitchAxis, chain.shoulderPitchPivot},
            {chain.pitchAxis, chain.elbowPivot},
            {chain.pitchAxis, chain.wristPitchPivot},
            {chain.wristYawAxis, chain.wristYawPivot}}}};
}

}  // namespace arm
