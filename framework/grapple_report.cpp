/*
 * Puts a LEE's grapple state into words. Both public functions first look at the hold, and only
 * for a free LEE do they gather the candidates, nearest first. The verdict then names the target
 * the caller's search found, or else explains the refusal by the nearest candidate. The full
 * report draws its verdict and its list of points from the same candidates, so the two agree.
 */
#include "grapple_report.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace arm {

namespace {

// The text whole, however long the values make it.
template <class... Values>
std::string formatted(const char* format, Values... values) {
  // The first call only measures: it returns the length without the terminator, which the second
  // call writes over the string's own closing null. The values go through C varargs, so strings
  // have to be passed as c_str() and each type has to match its format.
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, values...)), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

// "Cargo point P0" for a payload's parent-side point, "Truss fixture C2" for
// a base fixture (child side), with the index the scenario's lines use.
std::string pointName(const VESSEL& vessel, ATTACHMENTHANDLE point, bool baseFixture) {
  return formatted("%s %s %c%lu", vessel.GetName(), baseFixture ? "fixture" : "point", baseFixture ? 'C' : 'P',
                   static_cast<unsigned long>(vessel.GetAttachmentIndex(point)));
}

std::string candidateName(const GrappleCandidate& candidate) {
  return pointName(*candidate.vessel, candidate.point, candidate.baseFixture);
}

// The vessel a payload hangs on by any of its parent-side points, or null.
OBJHANDLE parentOf(const VESSEL& payload) {
  for (DWORD index = 0; index < payload.AttachmentCount(true); ++index)
    if (const OBJHANDLE parent = payload.GetAttachmentStatus(payload.GetAttachmentHandle(true, index))) return parent;
  return nullptr;
}

// What already hangs where at a candidate: "; hangs on Station" for a
// payload that hangs on a vessel, "; Arm hangs on it" for a taken fixture;
// empty when it is free.
std::string occupancy(const GrappleCandidate& candidate) {
  // A fixture is taken when something hangs on that very point, whereas a payload may hang by a
  // point other than the candidate, so all its parent-side points are asked.
  if (candidate.baseFixture) {
    const OBJHANDLE child = candidate.vessel->GetAttachmentStatus(candidate.point);
    return child ? formatted("; %s hangs on it", oapiGetVesselInterface(child)->GetName()) : "";
  }
  const OBJHANDLE parent = parentOf(*candidate.vessel);
  return parent ? formatted("; hangs on %s", oapiGetVesselInterface(parent)->GetName()) : "";
}

// Needs a held vessel: the callers test for null first.
std::string heldText(const VESSEL& own, const LeeGrappleState& lee) {
  const std::string held = "holds " + pointName(*lee.held.vessel, lee.held.point, lee.holdsFixture);
  // The arm hangs on the fixture only if the vessel attached there is the arm itself; otherwise
  // the LEE merely holds it.
  if (lee.holdsFixture && lee.held.vessel->GetAttachmentStatus(lee.held.point) == own.GetHandle())
    return held + ", on which the arm hangs";
  return held;
}

// Grapple takes the target at once; a payload that hangs on something else
// is attached only once it is free.
std::string takenText(const GrappleCandidate& target) {
  const std::string taken = "Grapple would take " + candidateName(target);
  const std::string occupied = occupancy(target);
  if (occupied.empty()) return taken;
  // Dropping the leading "; " leaves, for example, "(Arm hangs on it)".
  if (target.baseFixture) return taken + " (" + occupied.substr(2) + ")";
  // Here only the semicolon goes and the blank stays, which gives "(it hangs on Station: ...".
  return taken + " (it" + occupied.substr(1) + ": the LEE attaches it once it hangs on nothing)";
}

std::string refusalText(const LeeGrappleState& lee, const GrappleCandidate& nearest) {
  const std::string where = formatted("nearest: %s at %.2f m", candidateName(nearest).c_str(), nearest.distance);
  // Asked before the alignment, because a point within reach is still not taken, however well it
  // lies, when the search skips its vessel.
  if (nearest.fit != Fit::OutOfReach && !nearest.searched)
    return "nothing is in reach of " + lee.name + " (" + where + ", but the search passes over " +
           nearest.vessel->GetName() +
           formatted(": its centre lies %g or more of its sizes away)", GRAPPLE_SEARCH_SIZES);
  const std::string misaligned = misalignmentText(nearest.fit, nearest.facingAngle, nearest.rotationAngle);
  // The facing angle is 180 degrees when the two directions are exactly opposed, so 172.5 is told
  // as 7.5 deg from facing.
  if (nearest.fit == Fit::AngleError)
    return misaligned + " (" + where +
           formatted(", %.1f deg from facing %s; the limit is %.1f deg)", 180 - nearest.facingAngle, lee.name.c_str(),
                     alignmentLimitDegrees());
  if (nearest.fit == Fit::RotationError)
    return misaligned + " (" + where +
           formatted(", %.1f deg off the LEE's reference; the limit is %.1f deg)", nearest.rotationAngle,
                     alignmentLimitDegrees());
  return "nothing is in reach of " + lee.name + " (" + where + formatted("; the limit is %g m)", GRAPPLE_REACH);
}

std::string freeVerdict(const LeeGrappleState& lee, const std::vector<GrappleCandidate>& candidates) {
  // The handle alone identifies the target in the list.
  const auto next = std::find_if(candidates.begin(), candidates.end(),
                                 [&](const GrappleCandidate& candidate) { return candidate.point == lee.next.point; });
  // A null next.point means that the search takes nothing.
  if (lee.next.point && next != candidates.end()) return takenText(*next);
  // Has to precede the refusal, which reads the first element of the list.
  if (candidates.empty())
    return "nothing is in reach of " + lee.name + ": no other vessel has a point it could grapple";
  return refusalText(lee, candidates.front());
}

const char* fitText(Fit fit) {
  switch (fit) {
    case Fit::OutOfReach: return "too far";
    case Fit::AngleError: return "angle error too large";
    case Fit::RotationError: return "rotation error too large";
    case Fit::Aligned: return "in tolerance";
  }
  return "";
}

std::string candidateLine(const GrappleCandidate& candidate) {
  const std::string line =
      formatted("    %s \"%s\": %.2f m, angle error %.1f deg, rotation error %.1f deg: %s",
                candidateName(candidate).c_str(), candidate.vessel->GetAttachmentId(candidate.point),
                candidate.distance, 180 - candidate.facingAngle, candidate.rotationAngle, fitText(candidate.fit));
  // Explains a point that may read "in tolerance" and yet is not taken.
  const std::string unsearched =
      candidate.searched
          ? ""
          : formatted(", not searched (its vessel's centre lies %g or more of its sizes away)", GRAPPLE_SEARCH_SIZES);
  return line + unsearched + occupancy(candidate) + "\n";
}

std::string candidateLines(const std::vector<GrappleCandidate>& candidates) {
  if (candidates.empty()) return "";
  std::string lines = formatted("  nearest points to grapple (limits: %g m, angle and rotation errors %.1f deg):\n",
                                GRAPPLE_REACH, alignmentLimitDegrees());
  // A list of 3 is shown whole, one of 12 is cut to the nearest 5.
  const std::size_t shown = std::min(candidates.size(), REPORTED_CANDIDATES);
  for (std::size_t index = 0; index < shown; ++index) lines += candidateLine(candidates[index]);
  return lines;
}

std::string heading(const LeeGrappleState& lee) { return lee.name + (lee.operating ? " (operating): " : ": "); }

}  // namespace

// lee.next is used as given and not searched for here, so the caller has to fill it with the same
// grapple point and scope for the verdict to match the candidates.
std::string grappleVerdict(const VESSEL& own, const LeeGrappleState& lee) {
  if (lee.held.vessel) return lee.name + " " + heldText(own, lee);
  return freeVerdict(lee, grappleCandidates(own, lee.grapplePoint, lee.scope));
}

std::string leeGrappleReport(const VESSEL& own, const LeeGrappleState& lee) {
  if (lee.held.vessel) return heading(lee) + heldText(own, lee) + "\n";
  // Gathered once and used for both the verdict and the lines below it.
  const std::vector<GrappleCandidate> candidates = grappleCandidates(own, lee.grapplePoint, lee.scope);
  return heading(lee) + freeVerdict(lee, candidates) + "\n" + candidateLines(candidates);
}

}  // namespace arm
