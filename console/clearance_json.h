// The console's clearance: whether the operator has it on and the limit,
// and what a frame message shows of it (PROTOCOL.md).
#pragma once

#include <nlohmann/json.hpp>

#include "simulation.h"

namespace console {

struct ClearanceSetting {
  bool on = false;
  double limit = 0.5;  // metres: nearer than this, the page colours the pair
};

// Reads a clearance message's fields into the setting; throws MessageError
// for a limit that is no distance from 0 to 100 m.
void readClearanceSetting(const nlohmann::json& message, ClearanceSetting& setting);

// Null while off; else the smallest clearance of the frame, its pair, and
// the two parts' mesh groups, with whether it is under the limit.
nlohmann::json clearanceJson(host::Simulation& sim, const ClearanceSetting& setting);

}  // namespace console
