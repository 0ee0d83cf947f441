// A frame as the change from the frame a client last received: what the
// page needs to rebuild the whole frame (console/web/frame_state.js does),
// in a fraction of its bytes. PROTOCOL.md gives the rules.
#pragma once

#include <nlohmann/json.hpp>

namespace console {

// The change from `base` to `frame`, both frameMessage's JSON: a frame
// message without "whole" that carries only what differs. The log is not
// part of it (each client's own lines go along as they are sent).
nlohmann::json frameDelta(const nlohmann::json& base, const nlohmann::json& frame);

}  // namespace console
