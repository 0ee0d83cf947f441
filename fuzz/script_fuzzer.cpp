// Runner scripts: the fuzz input is the script file. A script that reads is
// played on the example scenario, one frame after each action, with every
// file it would write sent into the fuzz root (only the name's extension is
// kept, so nothing is written elsewhere).
#include <algorithm>

#include "fuzz_root.h"
#include "operator_actions.h"
#include "script.h"

namespace {

// Enough for the paths a script can take through the operator's channels;
// more only makes each run slower.
constexpr size_t MAX_ACTIONS = 64;

bool writesFile(host::ScriptVerb verb) {
  return verb == host::ScriptVerb::Save || verb == host::ScriptVerb::Hud || verb == host::ScriptVerb::Picture ||
         verb == host::ScriptVerb::Dialog || verb == host::ScriptVerb::Film || verb == host::ScriptVerb::Report;
}

// Pictures the size of a stamp: the target looks for faults in reading
// scripts, and large pictures would only slow it down.
constexpr int MAX_PICTURE_SIDE = 64;

// The same kind of file in the fuzz root, and the film's folder there. The
// parser let only known extensions through for pictures and HUDs; the names
// of a saved scenario and of a report are free (an "extension" may be longer
// than a file name may be), so they get one.
std::string fileInRoot(const host::ScriptAction& action) {
  if (action.verb == host::ScriptVerb::Film) return fuzz::root().path() + "/Out/Film";
  if (action.verb == host::ScriptVerb::Save) return fuzz::root().path() + "/Out/Written.scn";
  if (action.verb == host::ScriptVerb::Report) return fuzz::root().path() + "/Out/Written.txt";
  return fuzz::root().path() + "/Out/Written" + action.argument.substr(action.argument.rfind('.'));
}

void play(host::Simulation& sim, const host::Script& script) {
  const size_t count = std::min(script.actions.size(), MAX_ACTIONS);
  for (size_t i = 0; i < count; ++i) {
    host::ScriptAction action = script.actions[i];
    if (writesFile(action.verb)) action.argument = fileInRoot(action);
    action.view.width = std::min(action.view.width, MAX_PICTURE_SIDE);
    action.view.height = std::min(action.view.height, MAX_PICTURE_SIDE);
    host::applyAction(sim, script.file, action);
    sim.step(0.05);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::FuzzRoot& root = fuzz::root();
  host::Script script;
  try {
    script = host::readScript(root.writeFile("Out/Fuzzed.txt", data, size));
  } catch (const host::InputError&) {
    return 0;
  }
  host::Simulation sim(root.options());
  sim.loadScenario(root.path() + "/Scenarios/TavrikStation.scn");
  try {
    host::checkFocusNames(sim, script);
  } catch (const host::InputError&) {
    return 0;
  }
  play(sim, script);
  return 0;
}
