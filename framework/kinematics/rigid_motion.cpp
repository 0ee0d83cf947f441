#include "rigid_motion.h"

#include <cmath>

namespace arm {

RigidMotion rotationAbout(const VECTOR3& pivot, const VECTOR3& axis, double angle) {
  // Rodrigues' formula as a matrix: v cos a + (k x v) sin a + k (k.v)(1 - cos a).
  const VECTOR3& k = axis;
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  RigidMotion turn;
  turn.R = MATRIX3{{t * k.x * k.x + c, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y, t * k.x * k.y + s * k.z,
                    t * k.y * k.y + c, t * k.y * k.z - s * k.x, t * k.x * k.z - s * k.y, t * k.y * k.z + s * k.x,
                    t * k.z * k.z + c}};
  turn.t = pivot - mul(turn.R, pivot);
  return turn;
}

}  // namespace arm
