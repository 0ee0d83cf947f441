/*
 * Turns the state of a simulation into a plain text report: a time heading, a section for each
 * vessel with its attachment points, the grapple report of the focus vessel and the closest pairs
 * of parts. Every section function returns finished lines that carry their own newlines, so
 * sceneReport adds just the blank lines between blocks. Vectors and angles pass through
 * unsignedZero before they are formatted, which keeps "-0.000" out of the text.
 */
#include "scene_report.h"

#include <cmath>

#include "clearance.h"
#include "formatted.h"
#include "host_queries.h"
#include "output_file.h"
#include "scenario.h"
#include "simulation.h"
#include "vessel_query.h"

namespace host {
namespace {

// A value that would print as a signed zero at `resolution` prints as 0.
double unsignedZero(double value, double resolution) { return std::fabs(value) < resolution / 2 ? 0.0 : value; }

// The resolution 1e-3 has to match the three decimals of the format: -0.0004 lies within half a
// step of zero and prints as 0.000, while -0.0006 prints as -0.001.
std::string vectorText(const VECTOR3& v) {
  return formatted("(%.3f, %.3f, %.3f)", unsignedZero(v.x, 1e-3), unsignedZero(v.y, 1e-3), unsignedZero(v.z, 1e-3));
}

// What hangs on a child-side point, or what a parent-side point hangs on.
std::string linkText(const HostAttachment& point) {
  if (!point.link) return "free";
  const std::string& other = point.link->owner->name;
  return point.toParent ? "hangs on " + other : other + " hangs on it";
}

// The position goes through toGlobal, but the two directions are only turned by the vessel's
// rotation, because a direction has no origin to shift. The index counts within one list, so a
// vessel can show both P0 and C0.
std::string pointLine(const HostVessel& vessel, const HostAttachment& point, size_t index) {
  return formatted("  %c%zu \"%s\" at %s m, facing %s, rotation reference %s: %s\n", point.toParent ? 'P' : 'C',
                   index, point.id.c_str(), vectorText(vessel.toGlobal(point.pos)).c_str(),
                   vectorText(mul(vessel.R, point.dir)).c_str(), vectorText(mul(vessel.R, point.rot)).c_str(),
                   linkText(point).c_str());
}

std::string pointLines(const HostVessel& vessel, const std::vector<std::unique_ptr<HostAttachment>>& points) {
  std::string lines;
  for (size_t index = 0; index < points.size(); ++index) lines += pointLine(vessel, *points[index], index);
  return lines;
}

std::string vesselSection(const HostVessel& vessel) {
  // DEG converts the angles from radians to degrees; the 0.1 given to unsignedZero below matches
  // their one decimal.
  const VECTOR3 arot = arotFromRotation(vessel.R) * DEG;
  return vessel.name + " (class " + vessel.className + ") at " + vectorText(vessel.pos) + " m, AROT " +
         formatted("%.1f %.1f %.1f", unsignedZero(arot.x, 0.1), unsignedZero(arot.y, 0.1), unsignedZero(arot.z, 0.1)) + "\n" +
         pointLines(vessel, vessel.parentPoints) + pointLines(vessel, vessel.childPoints);
}

std::string grappleSection(const HostVessel* focus) {
  if (!focus) return "There is no focus vessel.\n";
  // No answer from the vessel is a normal outcome and gets its own sentence.
  const std::optional<std::string> report = askVessel(*focus, ARM_QUERY_GRAPPLE_REPORT);
  if (!report) return "The focus vessel " + focus->name + " gives no grapple report.\n";
  return "Grapples of the focus vessel " + focus->name + ":\n" + *report;
}

// Upper limit on the pairs asked of measure; fewer are listed when fewer exist.
constexpr size_t kReportedPairs = 5;

std::string pairLine(const Clearance& clearance, const PairClearance& pair) {
  return formatted("  %s: %.3f m, nearest points %s and %s\n", clearance.pairName(pair).c_str(), pair.distance,
                   vectorText(pair.nearest[0]).c_str(), vectorText(pair.nearest[1]).c_str());
}

std::string clearanceSection(Simulation& sim) {
  Clearance& clearance = sim.clearance();
  const std::vector<PairClearance> nearest = clearance.measure(0, kReportedPairs);
  if (nearest.empty()) return "Clearance: no arm moves near anything.\n";
  std::string text = "Clearance, the closest pairs (an arm's link or what it carries, and another part):\n";
  for (const PairClearance& pair : nearest) text += pairLine(clearance, pair);
  // Reached only when at least one pair was measured; without any, the function has already
  // returned and the left-out pairs are not listed.
  const std::vector<LeftOutPair> leftOut = clearance.leftOut();
  if (!leftOut.empty()) text += "Left out, in contact by design:\n";
  for (const LeftOutPair& pair : leftOut) text += "  " + pair.first + " and " + pair.second + ": " + pair.reason + "\n";
  return text;
}

}  // namespace

std::string sceneReport(Simulation& sim) {
  std::string text = formatted("Scene at %.3f s\n\n", sim.simTime());
  for (const auto& vessel : sim.vessels()) text += vesselSection(*vessel);
  return text + "\n" + grappleSection(sim.focus()) + "\n" + clearanceSection(sim);
}

// The whole text is built before writeOutputFile is called, so an exception while reporting leaves
// the file unopened.
void writeSceneReport(Simulation& sim, const std::string& path) { writeOutputFile(path, sceneReport(sim)); }

}  // namespace host
