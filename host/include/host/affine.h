// A rigid motion: x -> R * x + t.
#pragma once

#include "OrbiterAPI.h"

namespace host {

struct Affine {
  MATRIX3 R = identity();
  VECTOR3 t{{0, 0, 0}};

  VECTOR3 apply(const VECTOR3& x) const { return mul(R, x) + t; }
  VECTOR3 rotate(const VECTOR3& v) const { return mul(R, v); }
  // this after other: x -> this(other(x)).
  Affine after(const Affine& other) const { return {mul(R, other.R), mul(R, other.t) + t}; }
};

// Turn by `angle` radians about the unit axis k through `pivot`, by the
// right-hand formula applied to the coordinates as numbers (about +y, +z
// goes to +x).
Affine rotationAbout(const VECTOR3& pivot, const VECTOR3& k, double angle);

}  // namespace host
