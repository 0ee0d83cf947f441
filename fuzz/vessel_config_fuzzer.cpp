// Vessel config files: the fuzz input is the file of a class of its own. A
// config that reads makes a vessel of its class (the station arm when it
// names the module), which runs one frame and is saved.
#include "fuzz_root.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::FuzzRoot& root = fuzz::root();
  root.writeFile("Config/Vessels/Fuzzed.cfg", data, size);
  host::Simulation sim(root.options());
  try {
    sim.createVessel("Fuzzed", "Fuzzed", _V(0, 0, 0), identity());
  } catch (const host::InputError&) {
    return 0;
  }
  sim.step(0.02);
  sim.saveScenario(root.path() + "/Out/Saved.scn");
  return 0;
}
