// The host's questions to a vessel's module (host_queries.h, through the
// generic vessel callback).
#pragma once

#include <optional>
#include <string>

struct HostVessel;

namespace host {

// The module's whole answer to `message` with `parameter`, however long;
// nothing when the vessel has no module object or does not answer.
std::optional<std::string> askVessel(const HostVessel& vessel, int message, int parameter = 0);

}  // namespace host
