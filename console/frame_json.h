// The frame message: what changes from frame to frame (vessel poses, group
// motions, camera, HUD, status line, dialog, input box), and the log lines
// each client has yet to see.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "arm_telemetry.h"
#include "log.h"
#include "operator_services.h"
#include "simulation.h"

namespace console {

struct ClockState {
  bool paused = false;
  double rate = 1;  // simulation seconds per second of real time
};

// Every field of the frame but the client's own, the same for every client: the
// whole frame, which a client gets first (frame_delta.h gives the rest as
// changes). Numbers are rounded to what the page can show.
// `telemetry`: the focus arm's figures of the frame, if it is an arm.
nlohmann::json frameMessage(host::Simulation& sim, const ClockState& clock, const std::vector<host::HudOp>& hud,
                            const std::optional<host::ArmTelemetry>& telemetry);

// What a frame carries for one client alone.
struct ClientFrameFields {
  unsigned long seq;  // the client's frames counted from 1: the page says which it has drawn
  double lag;         // seconds of simulation time its view trailed by, when it last said
};

// The frame's text for one client: `frame` (frameMessage's text) with its
// own fields and the log lines from `first` on.
std::string clientFrame(const std::string& frame, const ClientFrameFields& fields,
                        const std::vector<host::LogLine>& lines, size_t first);

}  // namespace console
