// Mesh files: the fuzz input stands in for the station arm's mesh, which the
// host reads when the arm is made and the arm's rig then animates. No mesh
// stops a run: whatever the file holds, the scenario loads (an error thrown
// is a finding), the arm runs a few frames with a joint driven, and the scene
// is drawn.
#include "fuzz_root.h"
#include "OrbiterAPI.h"
#include "operator_actions.h"
#include "scene_picture.h"

namespace {

void driveJoint(host::Simulation& sim, bool down) {
  host::ScriptAction press;
  press.verb = host::ScriptVerb::Key;
  press.key = OAPI_KEY_4;
  press.down = down;
  host::applyAction(sim, "fuzz", press);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::FuzzRoot& root = fuzz::root();
  root.writeFile("Meshes/TavrikF.msh", data, size);
  const std::string scenario = root.writeFile("Scenarios/ArmOnly.scn", fuzz::ARM_ONLY_SCENARIO);
  host::Simulation sim(root.options());
  sim.loadScenario(scenario);
  driveJoint(sim, true);
  for (int frame = 0; frame < 5; ++frame) sim.step(0.1);
  driveJoint(sim, false);
  host::writeScenePicture(sim, host::SceneView{}, root.path() + "/Out/Scene.svg");
  return 0;
}
