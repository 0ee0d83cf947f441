// The frame message: what changes from frame to frame (vessel poses, group
// motions, camera, HUD, status line, dialog, input box), and the log lines
// each client has yet to see.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "log.h"
#include "operator_services.h"
#include "simulation.h"

namespace console {

struct ClockState {
  bool paused = false;
  double rate = 1;  // simulation seconds per second of real time
};

// Every field of the frame but the log, the same for every client.
nlohmann::json frameMessage(host::Simulation& sim, const ClockState& clock, const std::vector<host::HudOp>& hud);

// The frame's text for one client: `frame` (frameMessage's text) with the
// log lines from `first` on.
std::string withLogLines(const std::string& frame, const std::vector<host::LogLine>& lines, size_t first);

}  // namespace console
