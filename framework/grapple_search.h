// The search of a latching end effector for something to grapple: the
// points of other vessels that lie at its grapple frame and face it.
//
// A grapple frame is a point's parameters: position (the LEE tip), direction
// (its outward axis) and rotation reference (its up direction). The vectors
// handed between the functions below are global (metres, unit directions).
#pragma once

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

struct GrappleFrame {
  VECTOR3 pos;
  VECTOR3 dir;
  VECTOR3 rot;
};

// Tolerances of a grapple, from the candidate point to the grapple frame.
constexpr double GRAPPLE_REACH = 0.5;          // m; a point this far or farther is out of reach
constexpr double GRAPPLE_ALIGNMENT = 0.02;     // on the dot products of the directions and of the references
constexpr double GRAPPLE_SEARCH_SIZES = 10.0;  // vessels are searched whose centre lies within this many sizes

// The frame of a point of `vessel` in global coordinates.
GrappleFrame globalFrame(const VESSEL& vessel, ATTACHMENTHANDLE point);

// Whether `point` of `candidate` can be grappled from `grapple`: within
// reach, its direction opposed to the grapple direction and its reference
// along the grapple reference, both within GRAPPLE_ALIGNMENT. A point in
// reach but out of alignment writes "Unable to grapple: Angle error: %f" or
// "Unable to grapple: Rotation error: %f" (degrees) to the status line.
bool checkGrappleAlignment(const VESSEL& candidate, ATTACHMENTHANDLE point, const GrappleFrame& grapple);

// The first point, in the host's vessel order and then point order, that
// passes checkGrappleAlignment from the grapple frame of `own`'s point
// `grapplePoint`; null, with targetOut null, when none does. Payload points
// hang on a parent (parent side); base fixtures carry a child (child side),
// searched when `baseFixtures` is set. Vessels other than `own` whose centre
// is closer than GRAPPLE_SEARCH_SIZES times their size are examined.
ATTACHMENTHANDLE findGrappleTarget(const VESSEL& own, ATTACHMENTHANDLE grapplePoint, bool baseFixtures,
                                   VESSEL*& targetOut);

// Whether findGrappleTarget from `own`'s point `grapplePoint` finds a payload
// point or, failing that, a base fixture; the status line is left as those
// two searches, one after the other, would leave it.
bool anyGrappleTargetInRange(const VESSEL& own, ATTACHMENTHANDLE grapplePoint);

}  // namespace arm
