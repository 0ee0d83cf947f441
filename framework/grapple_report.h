// What an arm tells about its LEEs' grapples when the host asks: each LEE's
// hold, what Grapple would take now or why it would take nothing, and the
// nearest points it could grapple, judged by the search the Grapple command
// runs, so that the report and the command cannot disagree.
#pragma once

#include <cstddef>
#include <string>

#include "grapple_search.h"
#include "grapple_target.h"
#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

// A LEE as its report sees it.
struct LeeGrappleState {
  std::string name;               // "LEE2"
  ATTACHMENTHANDLE grapplePoint;  // the point whose frame is the LEE's grapple frame
  GrappleTarget held;             // vessel null: the LEE is free
  bool holdsFixture;              // what it holds is a base fixture (child side), else a payload
  GrappleScope scope;             // what its search takes
  GrappleTarget next;             // what its search, run unsaid, takes now
  bool operating;                 // the LEE the operator's commands work
};

// Candidates listed for a free LEE, nearest first.
constexpr std::size_t REPORTED_CANDIDATES = 5;

// One line on the LEE's state: what it holds, else what a grapple would
// take, else why it takes nothing ("nothing is in reach of LEE2 (nearest:
// Cargo point P0 at 1.42 m; the limit is 0.5 m)", or the search's own status
// text for a point in reach but out of alignment).
std::string grappleVerdict(const VESSEL& own, const LeeGrappleState& lee);

// The LEE's lines of the report: its name and verdict, and for a free LEE
// its nearest candidates with distance, angle and rotation error and fit.
std::string leeGrappleReport(const VESSEL& own, const LeeGrappleState& lee);

}  // namespace arm
