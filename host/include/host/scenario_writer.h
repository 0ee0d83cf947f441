// Writing a scenario as the simulator saves it: the blocks of the scenario
// loaded, in their order, brought up to the moment, and every vessel's own
// lines where the ships were.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host_vessel.h"
#include "scenario.h"

namespace host {

// What of the running simulation a saved scenario shows.
struct ScenarioState {
  const std::vector<std::unique_ptr<HostVessel>>& vessels;  // each writes its own lines, in this order
  const HostVessel* focus;                                  // null: no focus vessel
  bool internalView;                                        // the camera's mode
  double mjd;                                               // the date
};

// The scenario's text, with whatever the modules log while writing it. The
// loaded scenario's FOCUS, CAMERA MODE and ENVIRONMENT Date lines take the
// state's values; with no scenario loaded, the text is the focus and the
// ships.
std::string composeScenario(const ScenarioDocument& loaded, const ScenarioState& now);

}  // namespace host
