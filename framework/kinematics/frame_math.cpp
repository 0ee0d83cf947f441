#include "frame_math.h"

#include <algorithm>
#include <cmath>

namespace arm {

MATRIX3 rotationX(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {{1, 0, 0, 0, c, -s, 0, s, c}};
}

MATRIX3 rotationY(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {{c, 0, s, 0, 1, 0, -s, 0, c}};
}

MATRIX3 rotationZ(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {{c, -s, 0, s, c, 0, 0, 0, 1}};
}

VECTOR3 rotateXYZ(const VECTOR3& v, const VECTOR3& r) {
  return mul(rotationX(r.x), mul(rotationY(r.y), mul(rotationZ(r.z), v)));
}

VECTOR3 pitchYawRoll(const MATRIX3& m) {
  // A matrix assembled from posed mesh points can carry m21 a rounding
  // step beyond +-1, where asin would give NaN.
  const double sinYaw = std::clamp(m.m21, -1.0, 1.0);
  const double yaw = std::asin(sinYaw);
  if (std::fabs(std::fabs(sinYaw) - 1) > 0.0001) {
    return {{std::atan2(-m.m31, m.m11), yaw, std::atan2(-m.m23, m.m22)}};
  }
  // Yaw at +-90 deg: pitch and roll turn about the same axis, so all of the
  // turn is given to roll.
  return {{0, yaw, std::atan2(m.m32, -m.m12)}};
}

double tiltAngle(VECTOR3& viewDir, const VECTOR3& up) {
  // Sine and cosine of 0.01 deg, to the digits the camera placement has
  // always used.
  constexpr double NEAR_VERTICAL_X = 0.000174532924314;
  constexpr double NEAR_VERTICAL_Y = 0.999999984769;
  if (std::fabs(viewDir.y + 1) < 0.0001) {
    viewDir = {{NEAR_VERTICAL_X, -NEAR_VERTICAL_Y, 0}};
  } else if (std::fabs(viewDir.y - 1) < 0.0001) {
    viewDir = {{NEAR_VERTICAL_X, NEAR_VERTICAL_Y, 0}};
  }
  const VECTOR3 side = crossp(viewDir, _V(0, 1, 0));
  VECTOR3 reference = unit(crossp(side, viewDir));
  if (reference.y < 0) reference = -reference;
  const double c = std::clamp(dotp(reference, up / length(up)), -1.0, 1.0);
  const double angle = std::acos(c);
  return dotp(viewDir, crossp(reference, up)) < 0 ? -angle : angle;
}

}  // namespace arm
