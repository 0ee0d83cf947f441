// Scenario files as the host reads them: the fuzz input is the whole file,
// its vessels of the example classes (the arm of the linked module, the
// truss, the station module and the payload). A file that loads runs one frame (the arm
// restores its grapple targets there) and is saved; what was saved must
// load again.
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "fuzz_root.h"

namespace {

// Loads and saves; the host's complaint when it refuses the file.
std::optional<std::string> loadAndSave(const std::string& scenario, const std::string& saved) {
  host::Simulation sim(fuzz::root().options());
  try {
    sim.loadScenario(scenario);
  } catch (const host::InputError& error) {
    return std::string(error.what());
  }
  sim.step(0.02);
  sim.saveScenario(saved);
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::FuzzRoot& root = fuzz::root();
  const std::string scenario = root.writeFile("Scenarios/Fuzzed.scn", data, size);
  const std::string saved = root.path() + "/Out/Saved.scn";
  if (loadAndSave(scenario, saved)) return 0;
  if (const auto complaint = loadAndSave(saved, root.path() + "/Out/SavedAgain.scn")) {
    std::fprintf(stderr, "the host saved a scenario it cannot load again: %s\n", complaint->c_str());
    std::abort();
  }
  return 0;
}
