// Payloads for the grapple tests of both arms: a payload's scenario entry,
// and a vessel put where a LEE can grapple it.
#pragma once

#include <string>

#include "grapple_search.h"
#include "host_vessel.h"

namespace test_support {

// A payload named `name`, free and unrotated at `position`.
inline std::string payload(const std::string& name, const VECTOR3& position) {
  const std::string at =
      std::to_string(position.x) + " " + std::to_string(position.y) + " " + std::to_string(position.z);
  return name + ":Payload\n  STATUS Orbiting Earth\n  RPOS " + at + "\n  AROT 0 0 0\nEND\n";
}

// The rotation whose columns are a, b and a x b.
inline MATRIX3 frameOf(const VECTOR3& a, const VECTOR3& b) {
  const VECTOR3 c = crossp(a, b);
  return _M(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
}

// Puts the free vessel `v` so that its point `point` lies `gap` metres out
// from the grapple frame `lee` (global) along the LEE's outward axis, facing
// the LEE, references aligned.
inline void placeToMeet(HostVessel& v, const HostAttachment& point, const arm::GrappleFrame& lee, double gap = 0) {
  v.R = mul(frameOf(-lee.dir, lee.rot), transp(frameOf(point.dir, point.rot)));
  v.pos = lee.pos + lee.dir * gap - mul(v.R, point.pos);
}

}  // namespace test_support
