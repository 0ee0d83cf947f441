/*
 * Resolves a scenario name to an existing file and builds a simulation from it.
 */
#include "scenario_loading.h"

#include <filesystem>

namespace runner {

std::string findScenario(const std::string& name, const std::string& root) {
  const std::string folder = root + "/Scenarios/";
  for (const std::string& candidate : {name, folder + name, folder + name + ".scn"}) {
    std::error_code error;
    // With the error code, a path that cannot be examined counts as no match instead of throwing.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  throw host::InputError(name, "no such scenario file, nor in " + folder);
}

std::unique_ptr<host::Simulation> loadSimulation(const std::string& scenarioPath, host::SimulationOptions options) {
  // Clears the path in this function's own copy of the options.
  options.logPath = "";
  auto sim = std::make_unique<host::Simulation>(options);
  sim->loadScenario(scenarioPath);
  return sim;
}

}  // namespace runner
