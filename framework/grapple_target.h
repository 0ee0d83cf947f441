// What a latching end effector holds, and how it takes it back after a
// scenario load: the target vessel and its grappled point. A payload hangs on
// the LEE by one of its parent-side points; a base fixture is a child-side
// point of a station.
#pragma once

#include <string>

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

// The two kinds of point a LEE grapples, on the two sides of the host's
// attachments: a payload's parent-side points, by which it hangs on the LEE,
// and a station's child-side base fixtures, on which the arm hangs.
enum class GrapplePoints { Payloads, BaseFixtures };

// The side the host's attachment calls take for points of the kind.
constexpr bool onParentSide(GrapplePoints points) { return points == GrapplePoints::Payloads; }

struct GrappleTarget {
  VESSEL* vessel = nullptr;          // not owned
  ATTACHMENTHANDLE point = nullptr;  // on vessel; null: nothing held
};

// Whether none of the payload's parent-side points hangs on anything.
bool payloadIsFree(const VESSEL& payload);

// The next step of a payload grapple: `own` takes the target's vessel as
// its child on `payloadPoint` once that point carries nothing and the
// payload hangs on nothing else. A target without a vessel does nothing.
void attachPayloadWhenFree(const VESSEL& own, ATTACHMENTHANDLE payloadPoint, const GrappleTarget& target);

// The target as the scenario left it, on the first step after a load.
// `heldVessel` is the vessel the host restored on the LEE's point (its
// parent, or its child), if any: the target is its point of the kind
// `points` that is attached to `own`, logged as "Found grappled object"
// and the LEE's name. Without one, a saved name and index (index -1: none)
// name the target; a vessel or point that does not exist is logged as
// "Could not find payload:" and the name, and nothing is held.
GrappleTarget restoreGrappleTarget(const VESSEL& own, OBJHANDLE heldVessel, GrapplePoints points,
                                   const std::string& leeName, const std::string& savedName, int savedIndex);

}  // namespace arm
