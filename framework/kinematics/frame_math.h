// Rotations, Euler angles, unit conversions and the frames the arms work in.
//
// Frames (all lengths in metres):
// - Mesh frame: the arm mesh as modelled, left-handed like every vessel frame
//   (x right, y up, z forward). Pivots, the LEE marks (`LeeMarks`), camera and
//   light points live here.
// - Vessel frame: the mesh frame shifted by the arm mesh's offset (which moves
//   when the base changes); axes are the mesh frame's. Attachments, cameras and
//   lights are placed here.
// - Shoulder frame: the right-handed frame of the kinematics. Its axes are the
//   vessel axes permuted by `vesselToShoulder`: vessel (x, y, z) has shoulder
//   components (z, x, -y). Its origin is the base LEE's tip point for the
//   station arm and the shoulder-yaw pivot for the module arm.
// - EE frame: x along `eeDir`, z along `eeUp`, y = z x x.
//
// Naming: the end-effector pose (`eePos`, `eeDir`, `eeUp`), the targets of the
// solver and everything the kinematics return are in the shoulder frame. Mesh
// constants and the LEE marks are in the mesh frame. Any other vector whose
// frame is not fixed that way says it with a suffix, as in `tipInVessel` or
// `offsetInEe`. `vesselToShoulder` re-expresses components only: for a point,
// subtract the shoulder origin first.
//
// Angles: degrees wherever stored, typed, shown or saved; the helpers below
// take and return radians.
#pragma once

#include "OrbiterAPI.h"

namespace arm {

// Right-handed rotations about the coordinate axes (angle in radians): a
// positive angle turns y toward z about x, z toward x about y, x toward y
// about z.
MATRIX3 rotationX(double angle);
MATRIX3 rotationY(double angle);
MATRIX3 rotationZ(double angle);

// Rodrigues' formula: v turned about the unit axis k by angle (radians).
// k is not normalised here; callers pass unit axes.
inline VECTOR3 rotateAboutAxis(const VECTOR3& k, double angle, const VECTOR3& v) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return v * c + crossp(k, v) * s + k * (dotp(k, v) * (1 - c));
}

// rotationX(r.x) * rotationY(r.y) * rotationZ(r.z) * v, angles in radians.
VECTOR3 rotateXYZ(const VECTOR3& v, const VECTOR3& r);

// Inverse of rotationY(pitch) * rotationZ(yaw) * rotationX(roll): returns
// (pitch, yaw, roll) in radians. Near yaw = +-90 deg pitch is taken as 0.
VECTOR3 pitchYawRoll(const MATRIX3& m);

// Signed angle (radians) by which a view along `viewDir` must be rolled so
// that its up direction matches `up`, measured from the vessel +y axis
// projected onto the plane normal to the view. A view within 1e-4 of straight
// down or up is rewritten in the caller's vector to lie 0.01 deg off the
// vertical, where the reference is defined.
double tiltAngle(VECTOR3& viewDir, const VECTOR3& up);

// Ordinate at x of the straight line through (x0, y0) and (x1, y1); no
// clamping.
inline double linearMap(double x0, double y0, double x1, double y1, double x) {
  const double t = (x - x0) / (x1 - x0);
  return (1 - t) * y0 + t * y1;
}

// The operator's position readout unit. Multiplying by 12 before dividing by
// 0.3048 is what gives the readout its last digit.
inline VECTOR3 metresToInches(const VECTOR3& metres) { return metres * 12.0 / 0.3048; }

// Components of a vessel-frame (or mesh-frame) vector along the shoulder axes.
inline VECTOR3 vesselToShoulder(const VECTOR3& v) { return {{v.z, v.x, -v.y}}; }

}  // namespace arm
