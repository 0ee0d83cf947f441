// The control dialog's procedure, shared by both arms. The host runs it on
// its own thread between frames: button commands change the vessel's fields
// at once or leave one-shot commands for the next pre-step, and a 50 ms
// timer turns held buttons into motion at the arm's speed setting, in
// degrees per second of simulation time.
//
// Each arm opens a dialog of its own, beside those of other arms of its
// module, and the procedure finds the arm as the dialog's context. Vessel
// supplies, under the same names in both arms: controlDialog (a
// ControlDialogWindow), jointAngle (a joint-angle set with `count`), refFrame,
// showGrapplePoints, dlgTrans, dlgRot, dlgTransPending, dlgRotPending,
// dialogDt, refreshDialog(), driveJointFromButton(), cycleArmSpeed(),
// storeArmSet(), recallArmSet(), beginJointSequenceEntry(),
// abortJointSequence(), openSingleJointBox(), openJointTargetsBox(), and what
// operator_commands.h needs.
#pragma once

#include <cstddef>

#include "control_dialog_ids.h"
#include "control_dialog_refresh.h"
#include "operator_commands.h"
#include "OrbiterAPI.h"
#include <windows.h>

namespace arm {

// An arm's own control dialog.
struct ControlDialogWindow {
  HWND window = nullptr;    // set while the dialog is open, cleared when it is destroyed
  double previousTick = 0;  // simulation time of its timer's previous tick, seconds
};

namespace control_dialog_detail {

constexpr UINT_PTR MOTION_TIMER = 1;
constexpr UINT MOTION_TIMER_MS = 50;

inline void setText(HWND dialog, int control, const char* text) { SetWindowTextA(GetDlgItem(dialog, control), text); }

inline bool isPushed(HWND dialog, int control) {
  return (SendDlgItemMessageA(dialog, control, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

template <class Vessel>
bool leeHoldsTarget(Vessel& vessel) {
  return vessel.operatingLee().targetAttachment != nullptr;
}

// The dialog shows the arm's state from the start, not its template's texts.
template <class Vessel>
void initialise(HWND dialog, Vessel& vessel) {
  vessel.controlDialog.window = dialog;
  vessel.controlDialog.previousTick = oapiGetSimTime();
  SetTimer(dialog, MOTION_TIMER, MOTION_TIMER_MS, nullptr);
  vessel.refreshDialog();
}

// The arm no longer has a dialog, so it keeps no handle that could be used
// after the window is gone.
template <class Vessel>
void destroy(HWND dialog, Vessel& vessel) {
  KillTimer(dialog, MOTION_TIMER);
  vessel.controlDialog.window = nullptr;
}

template <class Vessel>
void grappleOrRelease(HWND dialog, Vessel& vessel) {
  toggleGrapple(vessel);
  setText(dialog, control_dialog::GRAPPLE_BUTTON, grappleText(leeHoldsTarget(vessel)));
}

template <class Vessel>
void switchFrameShown(HWND dialog, Vessel& vessel) {
  switchReferenceFrame(vessel);
  setText(dialog, control_dialog::REF_FRAME_BUTTON, referenceFrameText(vessel.refFrame));
}

template <class Vessel>
void toggleGrapplePointsShown(HWND dialog, Vessel& vessel) {
  toggleGrapplePoints(vessel);
  setText(dialog, control_dialog::GRAPPLE_POINTS_BUTTON, grapplePointsText(vessel.showGrapplePoints));
}

// Index of `id` in `buttons`, or -1.
template <class Buttons>
int indexOf(const Buttons& buttons, int id) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == id) return static_cast<int>(i);
  return -1;
}

// Returns whether the command was one of the dialog's own.
template <class Vessel>
bool command(HWND dialog, Vessel& vessel, int id) {
  if (const int set = indexOf(control_dialog::STORE_BUTTONS, id); set >= 0) {
    vessel.storeArmSet(set + 1);
    return true;
  }
  if (const int set = indexOf(control_dialog::RECALL_BUTTONS, id); set >= 0) {
    vessel.recallArmSet(set + 1);
    return true;
  }
  switch (id) {
    case control_dialog::ABORT_BUTTON: vessel.abortJointSequence(); return true;
    case control_dialog::GRAPPLE_BUTTON: grappleOrRelease(dialog, vessel); return true;
    case control_dialog::SPEED_BUTTON: vessel.cycleArmSpeed(); return true;
    case control_dialog::JOINT_SEQUENCE_BUTTON: vessel.beginJointSequenceEntry(); return true;
    case control_dialog::SINGLE_JOINT_BUTTON: vessel.openSingleJointBox(); return true;
    case control_dialog::ALL_JOINTS_BUTTON: vessel.openJointTargetsBox(); return true;
    case control_dialog::LIGHT_BUTTON: switchLeeLight(vessel); return true;
    case control_dialog::REF_FRAME_BUTTON: switchFrameShown(dialog, vessel); return true;
    case control_dialog::GRAPPLE_POINTS_BUTTON: toggleGrapplePointsShown(dialog, vessel); return true;
    default: return false;
  }
}

// The first pushed joint button of the arm turns its joint by the speed
// setting over `elapsed` seconds. Returns whether one was pushed.
template <class Vessel>
bool driveHeldJointButton(HWND dialog, Vessel& vessel, double elapsed) {
  const int jointCount = decltype(vessel.jointAngle)::count;
  for (int pair = 0; pair < jointCount; ++pair) {
    const control_dialog::JointButtonPair& buttons = control_dialog::JOINT_BUTTONS[static_cast<std::size_t>(pair)];
    const int joint = jointCount - 1 - pair;
    for (const int direction : {+1, -1}) {
      if (!isPushed(dialog, direction > 0 ? buttons.plus : buttons.minus)) continue;
      vessel.driveJointFromButton(joint, direction, elapsed);
      return true;
    }
  }
  return false;
}

// The first pushed button of `buttons` sets its axis of `command`; the other
// axes keep what they hold. Returns whether one was pushed.
template <class AxisButtons>
bool setHeldAxis(HWND dialog, const AxisButtons& buttons, VECTOR3& command) {
  for (const control_dialog::AxisButton& button : buttons) {
    if (!isPushed(dialog, button.control)) continue;
    command.data[button.axis] = button.direction;
    return true;
  }
  return false;
}

// Only the first pushed button acts: joint buttons first, then translation,
// then rotation. The end-effector commands wait for the next pre-step, which
// moves the arm over the time since the previous tick.
template <class Vessel>
void tick(HWND dialog, Vessel& vessel) {
  double& previousTick = vessel.controlDialog.previousTick;
  const double now = oapiGetSimTime();
  const double elapsed = now - previousTick;
  if (!driveHeldJointButton(dialog, vessel, elapsed)) {
    if (setHeldAxis(dialog, control_dialog::TRANSLATION_BUTTONS, vessel.dlgTrans)) {
      vessel.dlgTransPending = true;
      vessel.dialogDt = elapsed;
    } else if (setHeldAxis(dialog, control_dialog::ROTATION_BUTTONS, vessel.dlgRot)) {
      vessel.dlgRotPending = true;
      vessel.dialogDt = elapsed;
    }
  }
  previousTick = now;
}

}  // namespace control_dialog_detail

// What the host calls for every message of an arm's dialog.
template <class Vessel>
INT_PTR CALLBACK controlDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  namespace detail = control_dialog_detail;
  void* context = message == WM_INITDIALOG ? reinterpret_cast<void*>(lParam) : oapiGetDialogContext(dialog);
  Vessel* vessel = static_cast<Vessel*>(context);
  if (!vessel) return oapiDefDialogProc(dialog, message, wParam, lParam);
  switch (message) {
    case WM_INITDIALOG: detail::initialise(dialog, *vessel); return 0;
    case WM_DESTROY: detail::destroy(dialog, *vessel); return 0;
    case WM_TIMER: detail::tick(dialog, *vessel); return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) {
        oapiCloseDialog(dialog);
        return 1;
      }
      return detail::command(dialog, *vessel, id) ? 0 : oapiDefDialogProc(dialog, message, wParam, lParam);
    }
    default: return oapiDefDialogProc(dialog, message, wParam, lParam);
  }
}

// Opens the arm's control dialog, with a caption close button and the
// vessel as its context, unless the arm's own is open already; other arms
// of the module may have theirs open at the same time.
template <class Vessel>
void openControlDialog(Vessel& vessel, HINSTANCE moduleInstance) {
  if (vessel.controlDialog.window) return;
  oapiOpenDialogEx(moduleInstance, control_dialog::TEMPLATE, controlDialogProcedure<Vessel>,
                   DLG_CAPTIONCLOSE | DLG_ALLOWMULTI, &vessel);
}

}  // namespace arm
