#include "grapple_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frame_math.h"
#include "OrbiterAPI.h"
#include "placement_after_step.h"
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

// The tolerances, each written as "within" so that a value that is not a
// number fails it.
bool withinReach(double distance) { return distance < GRAPPLE_REACH; }
bool facesTheLee(double facing) { return std::fabs(-1 - facing) <= GRAPPLE_ALIGNMENT; }
bool alongTheReference(double alignment) { return std::fabs(1 - alignment) <= GRAPPLE_ALIGNMENT; }

// A point's directions against the grapple frame's, as dot products.
struct Directions {
  double facing;
  double alignment;
};

Directions directionsAgainst(const VESSEL& candidate, const GrappleFrame& local, const GrappleFrame& grapple) {
  return {dotp(grapple.dir, globalDirection(candidate, local.dir)),
          dotp(grapple.rot, globalDirection(candidate, local.rot))};
}

// How a point in reach lies.
Fit fitInReach(const Directions& directions) {
  if (!facesTheLee(directions.facing)) return Fit::AngleError;
  if (!alongTheReference(directions.alignment)) return Fit::RotationError;
  return Fit::Aligned;
}

Fit fitOf(double distance, const Directions& directions) {
  return withinReach(distance) ? fitInReach(directions) : Fit::OutOfReach;
}

// What checking one candidate point found.
struct Alignment {
  Fit fit;
  Directions directions;  // set when in reach
};

Alignment judgeAlignment(const VESSEL& candidate, ATTACHMENTHANDLE point, const GrappleFrame& grapple) {
  const GrappleFrame local = localFrame(candidate, point);
  // Most candidates are out of reach: their directions are not turned.
  if (!withinReach(dist(globalPosition(candidate, local.pos), grapple.pos))) return {Fit::OutOfReach, {}};
  const Directions directions = directionsAgainst(candidate, local, grapple);
  return {fitInReach(directions), directions};
}

constexpr const char* ANGLE_ERROR_TEXT = "Unable to grapple: Angle error: ";
constexpr const char* ROTATION_ERROR_TEXT = "Unable to grapple: Rotation error: ";

bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Says on the status line why a point in reach cannot be grappled.
void reportAlignment(const Alignment& found) {
  const std::string text =
      misalignmentText(found.fit, angleOfDot(found.directions.facing), angleOfDot(found.directions.alignment));
  if (!text.empty()) std::snprintf(oapiDebugString(), STATUS_LINE_SIZE, "%s", text.c_str());
}

// Takes the search's alignment text off the status line, if the line still
// holds one: the point it spoke of is aligned, grappled or gone. Anything
// else on the line belongs to someone else and stays.
void withdrawAlignment() {
  char* line = oapiDebugString();
  if (startsWith(line, ANGLE_ERROR_TEXT) || startsWith(line, ROTATION_ERROR_TEXT)) line[0] = '\0';
}

// The first point of `candidate` of the kind `kind` that is aligned with
// `grapple`, or null; `failed` receives the finding of every point in reach
// that is not aligned, in point order.
template <class Failed>
ATTACHMENTHANDLE firstAlignedPoint(const VESSEL& candidate, GrapplePoints kind, const GrappleFrame& grapple,
                                   Failed failed) {
  const bool parentSide = onParentSide(kind);
  // A search changes no vessel: the count holds for the whole loop.
  const DWORD points = candidate.AttachmentCount(parentSide);
  for (DWORD point = 0; point < points; ++point) {
    const ATTACHMENTHANDLE a = candidate.GetAttachmentHandle(parentSide, point);
    const Alignment found = judgeAlignment(candidate, a, grapple);
    if (found.fit == Fit::Aligned) return a;
    if (found.fit != Fit::OutOfReach) failed(found);
  }
  return nullptr;
}

// Whether the search examines the vessel: its centre lies closer to `at`
// than GRAPPLE_SEARCH_SIZES times its size.
bool withinSearch(OBJHANDLE vessel, const VECTOR3& at) {
  VECTOR3 centre{};
  oapiGetGlobalPos(vessel, &centre);
  return GRAPPLE_SEARCH_SIZES * oapiGetSize(vessel) > dist(centre, at);
}

// Hands `visit` each vessel other than `own`, in the host's order, until
// `visit` returns true; returns whether it did.
template <class Visit>
bool visitOtherVessels(const VESSEL& own, Visit visit) {
  // The count is read anew for every vessel: the host's list is what it is now.
  for (DWORD index = 0; index < oapiGetVesselCount(); ++index) {
    const OBJHANDLE handle = oapiGetVesselByIndex(static_cast<int>(index));
    if (handle != own.GetHandle() && visit(handle)) return true;
  }
  return false;
}

// Hands `visit` each vessel other than `own` that the search examines from
// `at`, in the host's order, until `visit` returns true; returns whether it did.
template <class Visit>
bool visitNearbyVessels(const VESSEL& own, const VECTOR3& at, Visit visit) {
  return visitOtherVessels(
      own, [&](OBJHANDLE handle) { return withinSearch(handle, at) && visit(*oapiGetVesselInterface(handle)); });
}

GrappleCandidate judgeCandidate(VESSEL& vessel, ATTACHMENTHANDLE point, GrapplePoints points, bool searched,
                                const GrappleFrame& grapple) {
  const GrappleFrame local = localFrame(vessel, point);
  const double distance = dist(globalPosition(vessel, local.pos), grapple.pos);
  const Directions directions = directionsAgainst(vessel, local, grapple);
  return {&vessel,
          point,
          points == GrapplePoints::BaseFixtures,
          searched,
          distance,
          angleOfDot(directions.facing),
          angleOfDot(directions.alignment),
          fitOf(distance, directions)};
}

void addCandidates(VESSEL& vessel, GrapplePoints points, bool searched, const GrappleFrame& grapple,
                   std::vector<GrappleCandidate>& out) {
  const bool parentSide = onParentSide(points);
  for (DWORD index = 0; index < vessel.AttachmentCount(parentSide); ++index)
    out.push_back(judgeCandidate(vessel, vessel.GetAttachmentHandle(parentSide, index), points, searched, grapple));
}

// Nearer first; a distance that is not a number is never nearer, so that
// the order stays strict.
bool nearer(const GrappleCandidate& a, const GrappleCandidate& b) {
  return a.distance < b.distance || (!std::isnan(a.distance) && std::isnan(b.distance));
}

std::string withAngle(const char* prefix, double angle) {
  char text[STATUS_LINE_SIZE];
  std::snprintf(text, sizeof text, "%s%f", prefix, angle);
  return text;
}

}  // namespace

GrappleFrame globalFrame(const VESSEL& vessel, ATTACHMENTHANDLE point) {
  const GrappleFrame local = localFrame(vessel, point);
  return {globalPosition(vessel, local.pos), globalDirection(vessel, local.dir), globalDirection(vessel, local.rot)};
}

GrappleFrame grappleFrameOf(const VESSEL& own, ATTACHMENTHANDLE grapplePoint) {
  const GrappleFrame local = localFrame(own, grapplePoint);
  const Placement placement = placementAfterStep(own);
  return {placement.toGlobal(local.pos), placement.rotate(local.dir), placement.rotate(local.rot)};
}

bool checkGrappleAlignment(const VESSEL& candidate, ATTACHMENTHANDLE point, const GrappleFrame& grapple) {
  const Alignment found = judgeAlignment(candidate, point, grapple);
  reportAlignment(found);
  return found.fit == Fit::Aligned;
}

ATTACHMENTHANDLE findGrappleTarget(const VESSEL& own, ATTACHMENTHANDLE grapplePoint, GrapplePoints points,
                                   VESSEL*& targetOut, Findings findings) {
  const GrappleFrame grapple = grappleFrameOf(own, grapplePoint);
  bool reported = false;
  const auto failed = [findings, &reported](const Alignment& found) {
    if (findings == Findings::Unsaid) return;
    reportAlignment(found);
    reported = true;
  };
  ATTACHMENTHANDLE target = nullptr;
  targetOut = nullptr;
  visitNearbyVessels(own, grapple.pos, [&](VESSEL& candidate) {
    target = firstAlignedPoint(candidate, points, grapple, failed);
    if (target) targetOut = &candidate;
    return target != nullptr;
  });
  const bool nothingToSay = !reported && findings == Findings::OnStatusLine;
  if (findings != Findings::Unsaid && (target || nothingToSay)) withdrawAlignment();
  return target;
}

bool anyGrappleTargetInRange(const VESSEL& own, ATTACHMENTHANDLE grapplePoint) {
  const GrappleFrame grapple = grappleFrameOf(own, grapplePoint);
  // The base search's messages would all follow the payload search's: only
  // its last one before its first aligned fixture can stay on the status
  // line, and only when no payload point is aligned.
  Alignment lastBaseFinding{Fit::OutOfReach, {}};
  bool baseFixtureAligned = false;
  bool payloadReported = false;
  const bool payloadAligned = visitNearbyVessels(own, grapple.pos, [&](const VESSEL& candidate) {
    const auto failed = [&](const Alignment& found) {
      reportAlignment(found);
      payloadReported = true;
    };
    if (firstAlignedPoint(candidate, GrapplePoints::Payloads, grapple, failed)) return true;
    if (!baseFixtureAligned)
      baseFixtureAligned = firstAlignedPoint(candidate, GrapplePoints::BaseFixtures, grapple,
                                             [&](const Alignment& found) { lastBaseFinding = found; }) != nullptr;
    return false;
  });
  if (payloadAligned) {
    withdrawAlignment();
    return true;
  }
  reportAlignment(lastBaseFinding);
  if (baseFixtureAligned || (!payloadReported && lastBaseFinding.fit == Fit::OutOfReach)) withdrawAlignment();
  return baseFixtureAligned;
}

std::vector<GrappleCandidate> grappleCandidates(const VESSEL& own, ATTACHMENTHANDLE grapplePoint, GrappleScope scope) {
  const GrappleFrame grapple = grappleFrameOf(own, grapplePoint);
  std::vector<GrappleCandidate> candidates;
  visitOtherVessels(own, [&](OBJHANDLE handle) {
    VESSEL& vessel = *oapiGetVesselInterface(handle);
    const bool searched = withinSearch(handle, grapple.pos);
    addCandidates(vessel, GrapplePoints::Payloads, searched, grapple, candidates);
    if (scope == GrappleScope::PayloadsThenBaseFixtures)
      addCandidates(vessel, GrapplePoints::BaseFixtures, searched, grapple, candidates);
    return false;
  });
  std::stable_sort(candidates.begin(), candidates.end(), nearer);
  return candidates;
}

std::string misalignmentText(Fit fit, double facingAngle, double rotationAngle) {
  if (fit == Fit::AngleError) return withAngle(ANGLE_ERROR_TEXT, facingAngle);
  if (fit == Fit::RotationError) return withAngle(ROTATION_ERROR_TEXT, rotationAngle);
  return "";
}

double alignmentLimitDegrees() { return angleOfDot(1 - GRAPPLE_ALIGNMENT); }

}  // namespace arm
