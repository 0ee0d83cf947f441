// What the operator does to a running simulation: script actions, and the
// operator services' share of each frame.
#pragma once

#include <string>

#include "operator_services.h"
#include "script.h"

namespace host {

class Simulation;

// Applies one script action. A focus action naming no vessel throws
// InputError naming the script file and the action's line; an action with
// nothing to act on (no focus vessel, no open dialog or input box) is a log
// line and a warning on standard error.
void applyAction(Simulation& sim, const std::string& scriptFile, const ScriptAction& action);

// Throws as applyAction would for the script's first focus action that names
// no vessel, so that a run can refuse the script before its first frame.
void checkFocusNames(const Simulation& sim, const Script& script);

// The focus vessel's open dialog: the first one its module opened with the
// vessel as context, else the first one its module opened at all; null
// when there is none.
Dialog* focusDialog(Simulation& sim);

// Seconds on the clock the simulator's windows see, which dialog timers run
// on: the real clock where one is set (the console), else a run's modelled
// wall clock. That is the simulation time over the time rate, running on
// while paused; a run has the time rate 1 and no pause, so it reads the
// simulation time, or runs with it from where a script set it. Either is
// read once a frame: it holds its reading from the frame's start to its end.
double windowTime(Simulation& sim);
// The modelled wall clock's reading at the frame running, or between
// frames at the next.
double modelledWindowTime(Simulation& sim);

// Start of a frame, and each frame while paused: each dialog timer due at
// `now` (windowTime's seconds) sends one WM_TIMER, and its next time comes
// after `now`.
void runDialogTimers(Simulation& sim, double now);
// Whether a dialog timer is due at the reading `now`.
bool anyTimerDue(Simulation& sim, double now);
// Whether runDialogTimers would do the same at the readings `a` and `b`:
// the same timers tick, and each comes due next at the same time.
bool timersTickAlike(Simulation& sim, double a, double b);

// End of a frame: when HUD files are requested, the focus vessel draws its
// HUD into a recorder and each file gets the picture (.svg, .png) or the
// drawing operations (.txt).
void drawRequestedHud(Simulation& sim);

// Sends a message to a dialog's procedure and returns its answer. The
// procedure may close the dialog: do not touch `dialog` afterwards.
INT_PTR sendDialogMessage(Dialog& dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace host
