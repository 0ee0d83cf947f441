#include "operator_actions.h"

#include <cstdio>

#include "attitude_keys.h"
#include "dialog_picture.h"
#include "film.h"
#include "host_queries.h"
#include "scene_picture.h"
#include "scene_report.h"
#include "simulator_keys.h"
#include "simulation.h"
#include "thruster_input.h"
#include "vessel_query.h"

namespace host {

Dialog* focusDialog(Simulation& sim) {
  const HostVessel* focus = sim.focus();
  if (!focus || !focus->module) return nullptr;
  Dialog* firstOfModule = nullptr;
  for (const auto& dialog : sim.ops().dialogs) {
    if (dialog->module != focus->module || dialog->closing) continue;
    // Modules pass their own vessel class as context: the whole object, whose
    // address VESSEL's (a base without virtual functions) need not share.
    if (focus->callbacks && dialog->context == dynamic_cast<void*>(focus->callbacks)) return dialog.get();
    if (!firstOfModule) firstOfModule = dialog.get();
  }
  return firstOfModule;
}

namespace {

constexpr unsigned char kKeyHeld = 0x80;

// "FILE:LINE", the script line of `action`.
std::string scriptLine(const std::string& scriptFile, const ScriptAction& action) {
  return scriptFile + ":" + std::to_string(action.line);
}

// "FILE:LINE: message" for the script line of `action`.
std::string atLine(const std::string& scriptFile, const ScriptAction& action, const std::string& message) {
  return scriptLine(scriptFile, action) + ": " + message;
}

// An action with nothing to act on is the script's mistake, not the
// simulation's: the run goes on and says so.
void warn(Simulation& sim, const std::string& scriptFile, const ScriptAction& action, const std::string& message) {
  sim.log().warn(atLine(scriptFile, action, message));
}

HostVessel* namedVessel(const Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  HostVessel* vessel = sim.findVessel(action.argument);
  if (!vessel) throw InputError(scriptFile, action.line, "no vessel is named \"" + action.argument + "\"");
  return vessel;
}

HostVessel* focusVessel(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  HostVessel* focus = sim.focus();
  if (!focus) warn(sim, scriptFile, action, "there is no focus vessel");
  return focus;
}

// The control as the script names it: its id, or its name as written.
std::string controlLabel(const ScriptAction& action) {
  return action.argument.empty() ? std::to_string(action.control) : action.argument;
}

// The control the action names in the dialog, by id or by its name in the
// dialog's template; null when the dialog has no such control.
HostWindow* namedControl(Simulation& sim, Dialog& dialog, const ScriptAction& action) {
  if (action.argument.empty()) return sim.ops().control(dialog, action.control);
  const DialogControl* named = dialog.resource->controlNamed(action.argument);
  return named ? sim.ops().control(dialog, named->id) : nullptr;
}

// "the dialog has no control EP_PLUSS (did you mean EP_PLUS?)", and where the
// dialog's controls are listed.
std::string unknownControlText(const Simulation& sim, const Dialog& dialog, const ScriptAction& action) {
  std::string text = "the dialog has no control " + controlLabel(action);
  if (!action.argument.empty()) {
    const std::string nearest = dialog.resource->nearestControlName(action.argument);
    if (!nearest.empty()) text += " (did you mean " + nearest + "?)";
  }
  return text + "; `armsim controls " + sim.focus()->className + "` lists them";
}

// "control 1035 (Grapple) is disabled", and the focus vessel's reason when
// its module gives one.
std::string disabledControlText(Simulation& sim, const HostWindow& control) {
  const std::string name = control.text.empty() ? "" : " (" + control.text + ")";
  const std::string text = "control " + std::to_string(control.id) + name + " is disabled";
  const std::optional<std::string> reason = askVessel(*sim.focus(), ARM_QUERY_DISABLED_REASON, control.id);
  return reason ? text + ": " + *reason : text;
}

// The control the action names in the focus vessel's dialog, if the
// operator could press it: it exists and is enabled.
HostWindow* pressableControl(Simulation& sim, Dialog* dialog, const std::string& scriptFile,
                             const ScriptAction& action) {
  const std::string id = controlLabel(action);
  if (!dialog) {
    warn(sim, scriptFile, action,
         "the focus vessel has no open dialog for control " + id +
             " (open it with Ctrl+Space, or `click`/`hold` after opening)");
    return nullptr;
  }
  HostWindow* control = namedControl(sim, *dialog, action);
  if (!control)
    warn(sim, scriptFile, action, unknownControlText(sim, *dialog, action));
  else if (!control->enabled)
    warn(sim, scriptFile, action, disabledControlText(sim, *control));
  return control && control->enabled ? control : nullptr;
}

// What the simulator itself does with a key the focus vessel leaves: F1
// switches between the internal and the external view, the keypad flies the
// attitude thrusters.
void applySimulatorKey(Simulation& sim, HostVessel& focus, const ScriptAction& action, const char* keys) {
  if (action.key != OAPI_KEY_F1) {
    applyAttitudeKey(focus, action.key, action.down, keys);
  } else if (action.down) {
    sim.ops().internalView = !sim.ops().internalView;
  }
}

// The simulator's windows are not drawn here: the log says what it opens.
void applyKeptSimulatorKey(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  if (!action.down) return;
  if (std::optional<std::string> opens = keptSimulatorKeyAction(action.key, sim.ops().keyState.data()))
    sim.log().write(atLine(scriptFile, action, *opens));
}

// The keyboard's state follows the keys; while an input box is open it
// takes their events, and none reaches a vessel (letting go of the keys that
// opened it is the usual case, so that is a log line, not a warning). The
// simulator's kept keys act before the focus vessel's module is asked.
void sendKey(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  char& state = sim.ops().keyState[static_cast<size_t>(action.key)];
  const unsigned char bits = static_cast<unsigned char>(state);
  state = static_cast<char>(action.down ? bits | kKeyHeld : bits & ~kKeyHeld);
  if (sim.ops().inputBox) {
    const std::string box = sim.ops().inputBox->title;
    sim.log().write(atLine(scriptFile, action, "the key goes to the open input box \"" + box + "\""));
    return;
  }
  applyKeptSimulatorKey(sim, scriptFile, action);
  HostVessel* focus = focusVessel(sim, scriptFile, action);
  if (!focus) return;
  char* keys = sim.ops().keyState.data();
  const bool consumed =
      focus->callbacks && focus->callbacks->clbkConsumeBufferedKey(static_cast<DWORD>(action.key), action.down, keys);
  if (!consumed) applySimulatorKey(sim, *focus, action, keys);
}

void holdControl(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  if (HostWindow* control = pressableControl(sim, focusDialog(sim), scriptFile, action)) control->pushed = true;
}

void releaseControl(Simulation& sim, const ScriptAction& action) {
  Dialog* dialog = focusDialog(sim);
  HostWindow* control = dialog ? namedControl(sim, *dialog, action) : nullptr;
  if (control) control->pushed = false;
}

// The caption's close button has no control of its own; it sends the
// cancel command.
void clickControl(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  Dialog* dialog = focusDialog(sim);
  if (dialog && dialog->closeButton && action.control == IDCANCEL && !sim.ops().control(*dialog, IDCANCEL)) {
    sendDialogMessage(*dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (HostWindow* control = pressableControl(sim, dialog, scriptFile, action))
    sendDialogMessage(*dialog, WM_COMMAND, static_cast<WPARAM>(control->id), reinterpret_cast<LPARAM>(control));
}

// The simulator's input box holds this many characters; what is typed
// beyond them never reaches the callback.
constexpr size_t kLongestTypedText = 127;

// The typed text as the box takes it, cut with a log line if it is longer.
std::string textTheBoxTakes(Simulation& sim, const std::string& scriptFile, const ScriptAction& action,
                            const InputBox& box) {
  const std::string& typed = action.argument;
  if (typed.size() <= kLongestTypedText) return typed;
  sim.log().write(atLine(scriptFile, action,
                         "input box \"" + box.title + "\" takes " + std::to_string(kLongestTypedText) +
                             " characters: the " + std::to_string(typed.size()) + " typed are cut to the first " +
                             std::to_string(kLongestTypedText)));
  return typed.substr(0, kLongestTypedText);
}

// Answers the open input box, which closes after its callback, whatever the
// callback answers. The callback may open another box, which replaces this
// one and stays open, so the box is called through a copy.
void answerInputBox(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  std::optional<InputBox>& open = sim.ops().inputBox;
  if (!open) {
    warn(sim, scriptFile, action, "no input box is open for the text \"" + action.argument + "\"");
    return;
  }
  InputBox box = *open;
  const unsigned long opened = sim.ops().inputBoxesOpened;
  const std::string taken = textTheBoxTakes(sim, scriptFile, action, box);
  std::vector<char> text(taken.begin(), taken.end());
  text.push_back('\0');
  box.callback(&box, text.data(), box.context);
  if (sim.ops().inputBoxesOpened == opened) open.reset();
}

// Escape closes the box; its callback never hears of it.
void cancelInputBox(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  std::optional<InputBox>& open = sim.ops().inputBox;
  if (!open) {
    warn(sim, scriptFile, action, "no input box is open to cancel");
    return;
  }
  sim.log().write("Input box \"" + open->title + "\" cancelled");
  open.reset();
}

void drawDialog(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  if (const Dialog* dialog = focusDialog(sim))
    writePicture(dialogPicture(*dialog), action.argument);
  else
    warn(sim, scriptFile, action, "the focus vessel has no open dialog to draw");
}

// A view of a vessel the scene lacks has nothing to show.
bool hasTarget(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  const std::string& target = action.view.target;
  if (target.empty() || sim.findVessel(target)) return true;
  warn(sim, scriptFile, action, "no vessel is named \"" + target + "\" to look at");
  return false;
}

void drawScene(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  if (hasTarget(sim, scriptFile, action)) writeScenePicture(sim, action.view, action.argument);
}

void film(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  if (!action.filmStop) {
    if (hasTarget(sim, scriptFile, action)) startFilm(sim, action.argument, action.filmEvery, action.view);
    return;
  }
  if (!sim.ops().film) warn(sim, scriptFile, action, "no film is running to stop");
  sim.ops().film.reset();
}

// The level stands, as a joystick's does, but reaches nothing while the
// vessel has no such group: the script likely named the wrong one. A hand
// controller sends a level at every frame it moves, so only the push off
// zero warns.
void setLevel(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  HostVessel* focus = focusVessel(sim, scriptFile, action);
  if (!focus) return;
  const auto before = focus->operatorLevels.find(action.group);
  const bool pushedOffZero = action.level != 0 && (before == focus->operatorLevels.end() || before->second == 0);
  if (pushedOffZero && !hasThrusterGroup(*focus, action.group))
    warn(sim, scriptFile, action,
         focus->name + " has no thruster group " + std::to_string(action.group) + ": the level reaches nothing");
  focus->operatorLevels[action.group] = action.level;
}

void setAttitudeMode(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  if (HostVessel* focus = focusVessel(sim, scriptFile, action)) focus->setAttitudeMode(action.attitudeMode);
}

// The modelled wall clock reads `reading` from the coming frame on.
void setWindowClock(Simulation& sim, double reading) { sim.ops().modelledClock = {reading, sim.frameStart()}; }

// The windows' clock moves on while the simulation stands, as while the
// console is paused: the timers due run at once, before the actions after.
void runWindowTimersAt(Simulation& sim, double reading) {
  setWindowClock(sim, reading);
  runDialogTimers(sim, reading);
}

}  // namespace

void applyAction(Simulation& sim, const std::string& scriptFile, const ScriptAction& action) {
  switch (action.verb) {
    case ScriptVerb::Focus: sim.setFocus(namedVessel(sim, scriptFile, action)); break;
    case ScriptVerb::Key: sendKey(sim, scriptFile, action); break;
    case ScriptVerb::Hold: holdControl(sim, scriptFile, action); break;
    case ScriptVerb::Release: releaseControl(sim, action); break;
    case ScriptVerb::Click: clickControl(sim, scriptFile, action); break;
    case ScriptVerb::Type: answerInputBox(sim, scriptFile, action); break;
    case ScriptVerb::Cancel: cancelInputBox(sim, scriptFile, action); break;
    case ScriptVerb::Level: setLevel(sim, scriptFile, action); break;
    case ScriptVerb::Attitude: setAttitudeMode(sim, scriptFile, action); break;
    case ScriptVerb::View: sim.ops().internalView = action.internalView; break;
    case ScriptVerb::Save: sim.saveScenario(action.argument); break;
    case ScriptVerb::Hud: sim.ops().hudRequests.push_back({action.argument, scriptLine(scriptFile, action)}); break;
    case ScriptVerb::Picture: drawScene(sim, scriptFile, action); break;
    case ScriptVerb::Dialog: drawDialog(sim, scriptFile, action); break;
    case ScriptVerb::Film: film(sim, scriptFile, action); break;
    case ScriptVerb::Report: writeSceneReport(sim, action.argument); break;
    case ScriptVerb::WindowClock: setWindowClock(sim, action.clockReading); break;
    case ScriptVerb::WindowTimers: runWindowTimersAt(sim, action.clockReading); break;
  }
}

void checkFocusNames(const Simulation& sim, const Script& script) {
  for (const ScriptAction& action : script.actions)
    if (action.verb == ScriptVerb::Focus) namedVessel(sim, script.file, action);
}

}  // namespace host
