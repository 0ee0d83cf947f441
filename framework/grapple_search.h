// The search of a latching end effector for something to grapple: the
// points of other vessels that lie at its grapple frame and face it.
//
// A grapple frame is a point's parameters: position (the LEE tip), direction
// (its outward axis) and rotation reference (its up direction). The vectors
// handed between the functions below are global (metres, unit directions).
#pragma once

#include <string>
#include <vector>

#include "grapple_target.h"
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

// Where a search says why a point in reach cannot be grappled: on the status
// line, as the operator's commands do; on the status line after another
// search's findings, which a search with nothing to say must leave there; or
// nowhere, as a report that must leave the status line alone does.
enum class Findings { OnStatusLine, AfterAnotherSearch, Unsaid };

// What a LEE's search takes: payloads only, or base fixtures where no
// payload is to be had.
enum class GrappleScope { PayloadsOnly, PayloadsThenBaseFixtures };

// How a point lies against a grapple frame, in the order the tolerances are
// tested: the first it fails, or aligned.
enum class Fit { OutOfReach, AngleError, RotationError, Aligned };

// One point of another vessel that a LEE could grapple, as the search
// would judge it.
struct GrappleCandidate {
  VESSEL* vessel;  // not owned
  ATTACHMENTHANDLE point;
  bool baseFixture;      // a child-side point; else a payload's parent-side point
  bool searched;         // its vessel lies near enough for the search to examine it
  double distance;       // m from the grapple position
  double facingAngle;    // deg between the directions; 180 when the point faces the LEE exactly
  double rotationAngle;  // deg between the references
  Fit fit;
};

// The frame of a point of `vessel` in global coordinates, as the host
// places the vessel now.
GrappleFrame globalFrame(const VESSEL& vessel, ATTACHMENTHANDLE point);

// The frame of a point of `own` in global coordinates, with `own` where its
// points put it (placementAfterStep): a LEE's grapple frame as its joints
// stand, also within the step that moves them.
GrappleFrame grappleFrameOf(const VESSEL& own, ATTACHMENTHANDLE grapplePoint);

// Whether `point` of `candidate` can be grappled from `grapple`: within
// reach, its direction opposed to the grapple direction and its reference
// along the grapple reference, both within GRAPPLE_ALIGNMENT. A point in
// reach but out of alignment writes "Unable to grapple: Angle error: %f" or
// "Unable to grapple: Rotation error: %f" (degrees) to the status line.
bool checkGrappleAlignment(const VESSEL& candidate, ATTACHMENTHANDLE point, const GrappleFrame& grapple);

// The first point, in the host's vessel order and then point order, that
// passes checkGrappleAlignment from grappleFrameOf `own`'s point
// `grapplePoint`; null, with targetOut null, when none does. It looks at the
// points of the kind `points` (grapple_target.h). Vessels other than `own` whose centre
// is closer than GRAPPLE_SEARCH_SIZES times their size are examined. What
// checkGrappleAlignment would write goes where `findings` says. A search
// that speaks on the status line and finds a target, or (onStatusLine) has
// nothing to say, takes the text the search last wrote off the line while
// the line still holds it, so that the line never outlives the misalignment.
ATTACHMENTHANDLE findGrappleTarget(const VESSEL& own, ATTACHMENTHANDLE grapplePoint, GrapplePoints points,
                                   VESSEL*& targetOut, Findings findings = Findings::OnStatusLine);

// Whether findGrappleTarget from `own`'s point `grapplePoint` finds a payload
// point or, failing that, a base fixture; the status line is left as those
// two searches, one after the other, would leave it, except that the text
// the search last wrote is taken off the line (while the line still holds
// it) when a target is found or no point is in reach.
bool anyGrappleTargetInRange(const VESSEL& own, ATTACHMENTHANDLE grapplePoint);

// Every payload point of the vessels other than `own`, and every base
// fixture when `scope` takes them, judged from grappleFrameOf `own`'s
// point `grapplePoint` by the search's own tolerances; nearest first, a
// distance that is not a number last.
std::vector<GrappleCandidate> grappleCandidates(const VESSEL& own, ATTACHMENTHANDLE grapplePoint, GrappleScope scope);

// The status line's text for a point in reach but out of alignment, as the
// search writes it: "Unable to grapple: Angle error: %f" with the angle
// between the directions, or "... Rotation error: %f" with the angle between
// the references; empty for any other fit.
std::string misalignmentText(Fit fit, double facingAngle, double rotationAngle);

// The tolerance on the directions and on the references, in degrees.
double alignmentLimitDegrees();

}  // namespace arm
