/*
 * Collects an arm's telemetry as CSV text in memory. The constructor takes a first reading to fix
 * the joint and LEE counts and writes the header from them; addFrame then appends a row per call.
 * Both walk the same table of column groups, which keeps names and values in step. The optional
 * clearance column comes last.
 */
#include "telemetry_csv.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

#include "host_vessel.h"
#include "input_error.h"

namespace runner {
namespace {

using host::ArmTelemetry;

// A run of columns: their names for an arm with that many joints and LEEs,
// and their values in a frame.
struct ColumnGroup {
  // Must give as many names as values gives numbers, in the same order; nothing checks this when a
  // row is written.
  std::vector<std::string> (*names)(size_t joints, size_t lees);
  std::vector<double> (*values)(const ArmTelemetry& figures);
};

// Counts from 1: prefix joint, count 2 and unit _deg give joint1_deg and joint2_deg.
std::vector<std::string> numbered(const char* prefix, size_t count, const char* unit) {
  std::vector<std::string> names;
  for (size_t i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i) + unit);
  return names;
}

std::vector<double> asNumbers(const std::vector<int>& values) { return {values.begin(), values.end()}; }

// The order must match the ee_ names in kColumnGroups: position x, y, z, then pitch, yaw, roll.
std::vector<double> eePose(const ArmTelemetry& f) {
  return {f.eePosition[0], f.eePosition[1], f.eePosition[2], f.eeAttitude[0], f.eeAttitude[1], f.eeAttitude[2]};
}

// The file's columns after the time, in order. A new column (a figure the
// arm answers or the host works out each frame) is one more entry here.
const ColumnGroup kColumnGroups[] = {
    {[](size_t joints, size_t) { return numbered("joint", joints, "_deg"); },
     [](const ArmTelemetry& f) { return f.angles; }},
    {[](size_t joints, size_t) { return numbered("target", joints, "_deg"); },
     [](const ArmTelemetry& f) { return f.targets; }},
    {[](size_t joints, size_t) { return numbered("rate", joints, "_deg_s"); },
     [](const ArmTelemetry& f) { return f.rates; }},
    {[](size_t, size_t) {
       return std::vector<std::string>{"ee_x_in", "ee_y_in", "ee_z_in", "ee_pitch_deg", "ee_yaw_deg", "ee_roll_deg"};
     },
     eePose},
    {[](size_t, size_t) { return std::vector<std::string>{"ee_frame"}; },
     [](const ArmTelemetry& f) { return std::vector<double>{static_cast<double>(f.referenceFrame)}; }},
    {[](size_t, size_t lees) { return numbered("lee", lees, "_state"); },
     [](const ArmTelemetry& f) { return asNumbers(f.lees); }},
};

// The comma comes first, so a row has to start with a cell of its own, the time. Ten significant
// digits with sign and exponent fit well within the 32 bytes.
void appendNumber(std::string& line, double value) {
  char text[32];
  std::snprintf(text, sizeof text, ",%.10g", value);
  line += text;
}

}  // namespace

TelemetryCsv::TelemetryCsv(const host::Simulation& sim, const std::string& scenario,
                           const host::ClearanceWatch* clearance)
    : clearance_(clearance) {
  const HostVessel* focus = sim.focus();
  if (!focus) throw host::InputError(scenario, "no vessel has the focus, whose telemetry --telemetry records");
  vessel_ = focus->name;
  // This reading only proves that the vessel answers and gives the counts; its figures go into no
  // row.
  const std::optional<ArmTelemetry> first = reader_.read(*focus, sim.simTime());
  if (!first)
    throw host::InputError(scenario, "the focus vessel " + vessel_ + " is no arm: it answers no telemetry for --telemetry");
  joints_ = first->angles.size();
  lees_ = first->lees.size();
  text_ = "t_s";
  for (const ColumnGroup& group : kColumnGroups)
    for (const std::string& name : group.names(joints_, lees_)) text_ += "," + name;
  if (clearance_) text_ += ",clearance_m";
  text_ += "\n";
}

void TelemetryCsv::addFrame(const host::Simulation& sim) {
  const double t = sim.simTime();
  // The vessel is looked up by name for each row, so one that is gone is noticed here instead of
  // being reached through an old pointer.
  const HostVessel* vessel = sim.findVessel(vessel_);
  const std::optional<ArmTelemetry> figures = vessel ? reader_.read(*vessel, t) : std::nullopt;
  // A changed joint or LEE count would shift the later cells under the wrong headings, so it ends
  // the recording with an exception.
  if (!figures || figures->angles.size() != joints_ || figures->lees.size() != lees_)
    throw std::runtime_error("--telemetry: " + vessel_ + " no longer answers the telemetry of its first frame");
  char time[32];
  std::snprintf(time, sizeof time, "%.10g", t);
  std::string row = time;
  for (const ColumnGroup& group : kColumnGroups)
    for (double value : group.values(*figures)) appendNumber(row, value);
  // A scene with nothing to measure leaves the cell empty.
  if (clearance_) {
    // Both branches add exactly one comma, which keeps the row as wide as the header.
    if (const std::optional<double> nearest = clearance_->lastNearest())
      appendNumber(row, *nearest);
    else
      row += ",";
  }
  text_ += row + "\n";
}

}  // namespace runner
