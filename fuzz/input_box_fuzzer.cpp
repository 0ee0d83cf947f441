// The arm's input boxes: the first byte of the fuzz input chooses
// the box (joint targets, one joint's target, joint sequence), the rest is
// the text the operator types into it. The arm then runs for a while, so
// that targets and sequences taken from the text are driven.
#include "fuzz_root.h"
#include "operator_actions.h"
#include "fuzzed_arm.h"

namespace {

void openBox(FuzzedArm& arm, uint8_t choice) {
  switch (choice % 3) {
    case 0: arm.openJointTargetsBox(); break;
    case 1: arm.openSingleJointBox(); break;
    default: arm.beginJointSequenceEntry(); break;
  }
}

void type(host::Simulation& sim, const std::string& text) {
  host::ScriptAction action;
  action.verb = host::ScriptVerb::Type;
  action.argument = text;
  host::applyAction(sim, "fuzz", action);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fuzz::FuzzRoot& root = fuzz::root();
  host::Simulation sim(root.options());
  sim.loadScenario(root.writeFile("Scenarios/ArmOnly.scn", fuzz::ARM_ONLY_SCENARIO));
  FuzzedArm& arm = *dynamic_cast<FuzzedArm*>(sim.findVessel("Arm")->callbacks);
  openBox(arm, data[0]);
  type(sim, fuzz::text(data + 1, size - 1));
  // Ten seconds at the fastest joint rate, in long frames to keep each run
  // short: far enough for a sequence to move through several steps.
  arm.settings.armSpeed = 10;
  for (int frame = 0; frame < 20; ++frame) sim.step(0.5);
  return 0;
}
