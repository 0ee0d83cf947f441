/*
 * Turns an operator's message into the clearance setting, and the setting with the simulation's
 * measurement into JSON. While the setting is off nothing is measured.
 */
#include "clearance_json.h"

#include <cmath>
#include <vector>

#include "clearance.h"
#include "page_input.h"

namespace console {
namespace {

using nlohmann::json;

// Farther than any limit an operator flies by; a typing slip, not a choice.
constexpr double kLargestLimit = 100;  // metres

json partJson(const host::ClearancePart& part) {
  json groups = json::array();
  for (const host::MeshGroupIndex& g : part.groups) groups.push_back(json::array({g.mesh, g.group}));
  return {{"vessel", part.vessel->name}, {"name", part.name}, {"groups", std::move(groups)}};
}

}  // namespace

void readClearanceSetting(const json& message, ClearanceSetting& setting) {
  const double limit = numberField(message, "limit");
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(limit >= 0 && limit <= kLargestLimit)) throw MessageError("the clearance limit must be from 0 to 100 m");
  // Both fields are read before the assignment, so a message that throws leaves the old setting
  // whole.
  setting = {flagField(message, "on"), limit};
}

json clearanceJson(host::Simulation& sim, const ClearanceSetting& setting) {
  if (!setting.on) return nullptr;
  host::Clearance& clearance = sim.clearance();
  const std::vector<host::PairClearance> nearest = clearance.measure(0, 1);
  // With no pair to measure, the distance is null and "near" and "parts" are left out.
  if (nearest.empty()) return {{"limit", setting.limit}, {"distance", nullptr}};
  const host::PairClearance& pair = nearest[0];
  const auto& parts = clearance.parts();
  // The pair holds indices into parts(), not the parts themselves.
  return {{"limit", setting.limit},
          {"distance", pair.distance},
          {"near", host::isUnderClearanceLimit(pair.distance, setting.limit)},
          {"parts", json::array({partJson(parts[static_cast<size_t>(pair.first)]),
                                 partJson(parts[static_cast<size_t>(pair.second)])})}};
}

}  // namespace console
