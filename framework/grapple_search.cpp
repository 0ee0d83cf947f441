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

// What checking one candidate point found; the error is in degrees.
struct Alignment {
  enum Kind { outOfReach, angleError, rotationError, aligned } kind;
  double error;
};

Alignment judgeAlignment(const VESSEL& candidate, ATTACHMENTHANDLE point, const GrappleFrame& grapple) {
  // Most candidates are out of reach: their directions are not turned.
  const GrappleFrame local = localFrame(candidate, point);
  // Written as "not below" so that a position that is not a number is out of reach.
  if (!(dist(globalPosition(candidate, local.pos), grapple.pos) < GRAPPLE_REACH)) return {Alignment::outOfReach, 0};
  // Both tests are written as "not within" so that a direction that is not a
  // number fails them.
  const double facing = dotp(grapple.dir, globalDirection(candidate, local.dir));
  if (!(std::fabs(-1 - facing) <= GRAPPLE_ALIGNMENT)) return {Alignment::angleError, angleOfDot(facing)};
  const double alignment = dotp(grapple.rot, globalDirection(candidate, local.rot));
  if (!(std::fabs(1 - alignment) <= GRAPPLE_ALIGNMENT)) return {Alignment::rotationError, angleOfDot(alignment)};
  return {Alignment::aligned, 0};
}

// Says on the status line why a point in reach cannot be grappled.
void reportAlignment(const Alignment& found) {
  if (found.kind == Alignment::angleError)
    std::snprintf(oapiDebugString(), STATUS_LINE_SIZE, "Unable to grapple: Angle error: %f", found.error);
  if (found.kind == Alignment::rotationError)
    std::snprintf(oapiDebugString(), STATUS_LINE_SIZE, "Unable to grapple: Rotation error: %f", found.error);
}

// The first point of `candidate`'s side that is aligned with `grapple`, or
// null; `failed` receives the finding of every point in reach that is not
// aligned, in point order.
template <class Failed>
ATTACHMENTHANDLE firstAlignedPoint(const VESSEL& candidate, bool parentSide, const GrappleFrame& grapple,
                                   Failed failed) {
  // A search changes no vessel: the count holds for the whole loop.
  const DWORD points = candidate.AttachmentCount(parentSide);
  for (DWORD point = 0; point < points; ++point) {
    const ATTACHMENTHANDLE a = candidate.GetAttachmentHandle(parentSide, point);
    const Alignment found = judgeAlignment(candidate, a, grapple);
    if (found.kind == Alignment::aligned) return a;
    if (found.kind != Alignment::outOfReach) failed(found);
  }
  return nullptr;
}

// Hands `visit` each vessel other than `own` whose centre is closer to `at`
// than GRAPPLE_SEARCH_SIZES times its size, in the host's order, until
// `visit` returns true; returns whether it did.
template <class Visit>
bool visitNearbyVessels(const VESSEL& own, const VECTOR3& at, Visit visit) {
  // The count is read anew for every vessel: the host's list is what it is now.
  for (DWORD index = 0; index < oapiGetVesselCount(); ++index) {
    const OBJHANDLE handle = oapiGetVesselByIndex(static_cast<int>(index));
    if (handle == own.GetHandle()) continue;
    VECTOR3 centre{};
    oapiGetGlobalPos(handle, &centre);
    if (!(GRAPPLE_SEARCH_SIZES * oapiGetSize(handle) > dist(centre, at))) continue;
    if (visit(*oapiGetVesselInterface(handle))) return true;
  }
  return false;
}

}  // namespace

GrappleFrame globalFrame(const VESSEL& vessel, ATTACHMENTHANDLE point) {
  const GrappleFrame local = localFrame(vessel, point);
  return {globalPosition(vessel, local.pos), globalDirection(vessel, local.dir), globalDirection(vessel, local.rot)};
}

bool checkGrappleAlignment(const VESSEL& candidate, ATTACHMENTHANDLE point, const GrappleFrame& grapple) {
  const Alignment found = judgeAlignment(candidate, point, grapple);
  reportAlignment(found);
  return found.kind == Alignment::aligned;
}

ATTACHMENTHANDLE findGrappleTarget(const VESSEL& own, ATTACHMENTHANDLE grapplePoint, bool baseFixtures,
                                   VESSEL*& targetOut) {
  const GrappleFrame grapple = globalFrame(own, grapplePoint);
  const bool parentSide = !baseFixtures;
  ATTACHMENTHANDLE target = nullptr;
  targetOut = nullptr;
  visitNearbyVessels(own, grapple.pos, [&](VESSEL& candidate) {
    target = firstAlignedPoint(candidate, parentSide, grapple, [](const Alignment& found) { reportAlignment(found); });
    if (target) targetOut = &candidate;
    return target != nullptr;
  });
  return target;
}

bool anyGrappleTargetInRange(const VESSEL& own, ATTACHMENTHANDLE grapplePoint) {
  const GrappleFrame grapple = globalFrame(own, grapplePoint);
  // The base search's messages would all follow the payload search's: only
  // its last one before its first aligned fixture can stay on the status
  // line, and only when no payload point is aligned.
  Alignment lastBaseFinding{Alignment::outOfReach, 0};
  bool baseFixtureAligned = false;
  const bool payloadAligned = visitNearbyVessels(own, grapple.pos, [&](const VESSEL& candidate) {
    if (firstAlignedPoint(candidate, true, grapple, [](const Alignment& found) { reportAlignment(found); }))
      return true;
    if (!baseFixtureAligned)
      baseFixtureAligned = firstAlignedPoint(candidate, false, grapple,
                                             [&](const Alignment& found) { lastBaseFinding = found; }) != nullptr;
    return false;
  });
  if (payloadAligned) return true;
  reportAlignment(lastBaseFinding);
  return baseFixtureAligned;
}

}  // namespace arm
