#include "placement_after_step.h"

#include <cmath>

namespace arm {

namespace {

// Below this a rotation reference has no part across the direction.
constexpr double DEGENERATE_REFERENCE = 1e-12;

// A point's frame as columns: the unit direction, the rotation reference
// made normal to it, and their cross product.
MATRIX3 pointFrame(const VECTOR3& dir, const VECTOR3& rot) {
  const VECTOR3 d = unit(dir);
  VECTOR3 r = rot - d * dotp(d, rot);
  if (length(r) < DEGENERATE_REFERENCE) r = std::fabs(d.x) < 0.9 ? crossp(d, _V(1, 0, 0)) : crossp(d, _V(0, 1, 0));
  r = unit(r);
  const VECTOR3 t = crossp(d, r);
  return {{d.x, r.x, t.x, d.y, r.y, t.y, d.z, r.z, t.z}};
}

struct PointParams {
  VECTOR3 pos, dir, rot;
};

PointParams paramsOf(const VESSEL& vessel, ATTACHMENTHANDLE point) {
  PointParams params{};
  vessel.GetAttachmentParams(point, params.pos, params.dir, params.rot);
  return params;
}

Placement currentPlacement(const VESSEL& vessel) {
  Placement placement{};
  vessel.GetRotationMatrix(placement.R);
  vessel.GetGlobalPos(placement.pos);
  return placement;
}

// The point of `parent` on which `child` hangs; null if none holds it.
ATTACHMENTHANDLE pointHolding(const VESSEL& parent, OBJHANDLE child) {
  for (DWORD index = 0; index < parent.AttachmentCount(false); ++index) {
    const ATTACHMENTHANDLE point = parent.GetAttachmentHandle(false, index);
    if (parent.GetAttachmentStatus(point) == child) return point;
  }
  return nullptr;
}

}  // namespace

Placement placementAfterStep(const VESSEL& vessel) {
  for (DWORD index = 0; index < vessel.AttachmentCount(true); ++index) {
    const ATTACHMENTHANDLE own = vessel.GetAttachmentHandle(true, index);
    const OBJHANDLE parentHandle = vessel.GetAttachmentStatus(own);
    if (!parentHandle) continue;
    const VESSEL& parent = *oapiGetVesselInterface(parentHandle);
    const ATTACHMENTHANDLE held = pointHolding(parent, vessel.GetHandle());
    if (!held) break;
    const Placement parentPlacement = currentPlacement(parent);
    const PointParams on = paramsOf(parent, held);
    const PointParams by = paramsOf(vessel, own);
    const MATRIX3 target = pointFrame(-parentPlacement.rotate(on.dir), parentPlacement.rotate(on.rot));
    Placement placement{};
    placement.R = mul(target, transp(pointFrame(by.dir, by.rot)));
    placement.pos = parentPlacement.toGlobal(on.pos) - mul(placement.R, by.pos);
    return placement;
  }
  return currentPlacement(vessel);
}

}  // namespace arm
