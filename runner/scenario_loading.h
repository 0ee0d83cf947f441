// How every command that runs a scenario finds and loads it.
#pragma once

#include <memory>
#include <string>

#include "simulation.h"

namespace runner {

// NAME as a path, else ROOT/Scenarios/NAME, else with .scn added; throws
// InputError when there is no such file.
std::string findScenario(const std::string& name, const std::string& root);

// A simulation with `options` (the data root, the sound service, visuals)
// with the scenario loaded and no log file yet: the caller attaches it once
// every input has been read, so that malformed input leaves none behind.
// Throws InputError for malformed input.
std::unique_ptr<host::Simulation> loadSimulation(const std::string& scenarioPath, host::SimulationOptions options);

}  // namespace runner
