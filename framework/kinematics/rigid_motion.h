// A rigid motion of the mesh frame, and the turn of one rotation of a rig.
//
// The arithmetic is the one the simulator documents for its animations
// (design: a right-hand turn about an axis through a pivot, after the
// motions of the parents), written so that a point the module poses itself
// lands on the bit where the simulator draws the mesh.
#pragma once

#include "OrbiterAPI.h"

namespace arm {

// x -> R * x + t, in the mesh frame (metres).
struct RigidMotion {
  MATRIX3 R = identity();
  VECTOR3 t{{0, 0, 0}};

  VECTOR3 apply(const VECTOR3& x) const { return mul(R, x) + t; }
  // This motion after `first`: x -> this(first(x)).
  RigidMotion after(const RigidMotion& first) const { return {mul(R, first.R), mul(R, first.t) + t}; }
};

// The turn by `angle` radians about the unit `axis` through `pivot`, by the
// right-hand formula applied to the coordinates as numbers (rotateAboutAxis
// of frame_math.h: about +y, +z goes to +x).
RigidMotion rotationAbout(const VECTOR3& pivot, const VECTOR3& axis, double angle);

}  // namespace arm
