#include "grapple_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame_math.h"
#include "OrbiterAPI.h"
#include "status_line.h"

namespace arm {

namespace {

// acos of a dot product that rounding may have put just beyond +-1, in degrees.
double angleOfDot(double dot) { return std::acos(std::clamp(dot, -1.0, 1.0)) * DEG; }

GrappleFrame localFrame(const VESSEL& vessel, ATTACHMENTHANDLE point) {
  GrappleFrame local{};
  vessel.GetAttachmentParams(point, local.pos, local.dir, local.rot);
  return local;
}

VECTOR3 globalPosition(const VESSEL& vessel, const VECTOR3& local) {
  VECTOR3 global{};
  vessel.Local2Global(local, global);
  return global;
}

VECTOR3 globalDirection(const VESSEL& vessel, const VECTOR3& local) {
  VECTOR3 global{};
  vessel.GlobalRot(local, global);
  return global;
}

}  // namespace

GrappleFrame globalFrame(const VESSEL& vessel, ATTACHMENTHANDLE point) {
  const GrappleFrame local = localFrame(vessel, point);
  return {globalPosition(vessel, local.pos), globalDirection(vessel, local.dir), globalDirection(vessel, local.rot)};
}

bool checkGrappleAlignment(const VESSEL& candidate, ATTACHMENTHANDLE point, const GrappleFrame& grapple) {
  // Most candidates are out of reach: their directions are not turned.
  const GrappleFrame local = localFrame(candidate, point);
  // Written as "not below" so that a position that is not a number is out of reach.
  if (!(dist(globalPosition(candidate, local.pos), grapple.pos) < GRAPPLE_REACH)) return false;
  // Both tests are written as "not within" so that a direction that is not a
  // number fails them.
  const double facing = dotp(grapple.dir, globalDirection(candidate, local.dir));
  if (!(std::fabs(-1 - facing) <= GRAPPLE_ALIGNMENT)) {
    std::snprintf(oapiDebugString(), STATUS_LINE_SIZE, "Unable to grapple: Angle error: %f", angleOfDot(facing));
    return false;
  }
  const double alignment = dotp(grapple.rot, globalDirection(candidate, local.rot));
  if (!(std::fabs(1 - alignment) <= GRAPPLE_ALIGNMENT)) {
    std::snprintf(oapiDebugString(), STATUS_LINE_SIZE, "Unable to grapple: Rotation error: %f", angleOfDot(alignment));
    return false;
  }
  return true;
}

ATTACHMENTHANDLE findGrappleTarget(const VESSEL& own, ATTACHMENTHANDLE grapplePoint, bool baseFixtures,
                                   VESSEL*& targetOut) {
  const GrappleFrame grapple = globalFrame(own, grapplePoint);
  const bool parentSide = !baseFixtures;
  // The count is read anew for every vessel: the host's list is what it is now.
  for (DWORD index = 0; index < oapiGetVesselCount(); ++index) {
    const OBJHANDLE handle = oapiGetVesselByIndex(static_cast<int>(index));
    if (handle == own.GetHandle()) continue;
    VECTOR3 centre{};
    oapiGetGlobalPos(handle, &centre);
    if (!(GRAPPLE_SEARCH_SIZES * oapiGetSize(handle) > dist(centre, grapple.pos))) continue;
    VESSEL* candidate = oapiGetVesselInterface(handle);
    for (DWORD point = 0; point < candidate->AttachmentCount(parentSide); ++point) {
      const ATTACHMENTHANDLE a = candidate->GetAttachmentHandle(parentSide, point);
      if (checkGrappleAlignment(*candidate, a, grapple)) {
        targetOut = candidate;
        return a;
      }
    }
  }
  targetOut = nullptr;
  return nullptr;
}

}  // namespace arm
