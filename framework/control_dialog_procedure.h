// The control dialog's procedure, shared by both arms. The host runs it on
// its own thread between frames: button commands change the arm's state at
// once or leave one-shot commands for the next pre-step, and a 50 ms timer
// turns held buttons into motion at the arm's speed setting, in degrees per
// second of simulation time.
//
// Each arm opens a dialog of its own, beside those of other arms of its
// module, and the procedure finds the arm as the dialog's context. What it
// may touch of the arm is a ControlDialogClient's, and nothing else.
#pragma once

#include <cstddef>

#include "control_dialog_ids.h"
#include "control_dialog_refresh.h"
#include "OrbiterAPI.h"
#include <windows.h>

namespace arm {

// An arm's own control dialog.
struct ControlDialogWindow {
  HWND window = nullptr;    // set while the dialog is open, cleared when it is destroyed
  double previousTick = 0;  // simulation time of its timer's previous tick, seconds
};

// The arm's state that belongs to its dialog. The procedure writes
// controlDialog as the window opens, ticks and closes, and leaves the
// one-shot end-effector commands (dlgTrans, dlgRot, held for dialogDt) for
// the next pre-step, which takes them and clears their pending flags. A
// scenario's DIALOG line sets dialogRequested; the first post-step then
// opens the dialog and sets dialogOpened.
struct ControlDialogState {
  ControlDialogWindow controlDialog;
  bool dialogOpened = false;
  bool dialogRequested = false;
  double dialogDt = 0;  // simulation seconds between the dialog's last two timer ticks
  VECTOR3 dlgTrans{{0, 0, 0}};  // one-shot dialog commands
  VECTOR3 dlgRot{{0, 0, 0}};
  bool dlgTransPending = false;
  bool dlgRotPending = false;
};

// What the procedure may touch of its arm: the dialog's state, what the
// dialog shows, and the operations behind its buttons.
class ControlDialogClient {
 public:
  virtual ControlDialogState& dialogState() = 0;
  virtual int jointCount() const = 0;
  // What the dialog shows of the arm now.
  virtual ControlDialogView dialogView() = 0;
  // Brings the open dialog in step with the arm.
  virtual void refreshDialog() = 0;
  // One joint button held over a timer tick of `elapsed` seconds.
  virtual void driveJointFromButton(int joint, int direction, double elapsed) = 0;
  virtual void cycleArmSpeed() = 0;
  // Configurations numbered from 1.
  virtual void storeArmSet(int set) = 0;
  virtual void recallArmSet(int set) = 0;
  virtual void beginJointSequenceEntry() = 0;
  virtual void abortJointSequence() = 0;
  virtual void openSingleJointBox() = 0;
  virtual void openJointTargetsBox() = 0;
  // The operator's commands the keys share (operator_commands.h).
  virtual void toggleGrapple() = 0;
  virtual void switchLeeLight() = 0;
  virtual void switchReferenceFrame() = 0;
  virtual void toggleGrapplePoints() = 0;

 protected:
  ControlDialogClient() = default;
  ControlDialogClient(const ControlDialogClient&) = default;
  ControlDialogClient& operator=(const ControlDialogClient&) = default;
  // The arm is never deleted through its dialog.
  ~ControlDialogClient() = default;
};

namespace control_dialog_detail {

constexpr UINT_PTR MOTION_TIMER = 1;
constexpr UINT MOTION_TIMER_MS = 50;

inline void setText(HWND dialog, int control, const char* text) { SetWindowTextA(GetDlgItem(dialog, control), text); }

inline bool isPushed(HWND dialog, int control) {
  return (SendDlgItemMessageA(dialog, control, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

// The dialog shows the arm's state from the start, not its template's texts.
inline void initialise(HWND dialog, ControlDialogClient& arm) {
  ControlDialogWindow& window = arm.dialogState().controlDialog;
  window.window = dialog;
  window.previousTick = oapiGetSimTime();
  SetTimer(dialog, MOTION_TIMER, MOTION_TIMER_MS, nullptr);
  arm.refreshDialog();
}

// The arm no longer has a dialog, so it keeps no handle that could be used
// after the window is gone.
inline void destroy(HWND dialog, ControlDialogClient& arm) {
  KillTimer(dialog, MOTION_TIMER);
  arm.dialogState().controlDialog.window = nullptr;
}

inline void grappleOrRelease(HWND dialog, ControlDialogClient& arm) {
  arm.toggleGrapple();
  setText(dialog, control_dialog::GRAPPLE_BUTTON, grappleText(arm.dialogView().leeHasTarget));
}

inline void switchFrameShown(HWND dialog, ControlDialogClient& arm) {
  arm.switchReferenceFrame();
  setText(dialog, control_dialog::REF_FRAME_BUTTON, referenceFrameText(arm.dialogView().refFrame));
}

inline void toggleGrapplePointsShown(HWND dialog, ControlDialogClient& arm) {
  arm.toggleGrapplePoints();
  setText(dialog, control_dialog::GRAPPLE_POINTS_BUTTON, grapplePointsText(arm.dialogView().showGrapplePoints));
}

// Index of `id` in `buttons`, or -1.
template <class Buttons>
int indexOf(const Buttons& buttons, int id) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == id) return static_cast<int>(i);
  return -1;
}

// Returns whether the command was one of the dialog's own.
inline bool command(HWND dialog, ControlDialogClient& arm, int id) {
  if (const int set = indexOf(control_dialog::STORE_BUTTONS, id); set >= 0) {
    arm.storeArmSet(set + 1);
    return true;
  }
  if (const int set = indexOf(control_dialog::RECALL_BUTTONS, id); set >= 0) {
    arm.recallArmSet(set + 1);
    return true;
  }
  switch (id) {
    case control_dialog::ABORT_BUTTON: arm.abortJointSequence(); return true;
    case control_dialog::GRAPPLE_BUTTON: grappleOrRelease(dialog, arm); return true;
    case control_dialog::SPEED_BUTTON: arm.cycleArmSpeed(); return true;
    case control_dialog::JOINT_SEQUENCE_BUTTON: arm.beginJointSequenceEntry(); return true;
    case control_dialog::SINGLE_JOINT_BUTTON: arm.openSingleJointBox(); return true;
    case control_dialog::ALL_JOINTS_BUTTON: arm.openJointTargetsBox(); return true;
    case control_dialog::LIGHT_BUTTON: arm.switchLeeLight(); return true;
    case control_dialog::REF_FRAME_BUTTON: switchFrameShown(dialog, arm); return true;
    case control_dialog::GRAPPLE_POINTS_BUTTON: toggleGrapplePointsShown(dialog, arm); return true;
    default: return false;
  }
}

// The first pushed joint button of the arm turns its joint by the speed
// setting over `elapsed` seconds. Returns whether one was pushed.
inline bool driveHeldJointButton(HWND dialog, ControlDialogClient& arm, double elapsed) {
  const int jointCount = arm.jointCount();
  for (int pair = 0; pair < jointCount; ++pair) {
    const control_dialog::JointButtonPair& buttons = control_dialog::JOINT_BUTTONS[static_cast<std::size_t>(pair)];
    const int joint = jointCount - 1 - pair;
    for (const int direction : {+1, -1}) {
      if (!isPushed(dialog, direction > 0 ? buttons.plus : buttons.minus)) continue;
      arm.driveJointFromButton(joint, direction, elapsed);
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
inline void tick(HWND dialog, ControlDialogClient& arm) {
  ControlDialogState& state = arm.dialogState();
  double& previousTick = state.controlDialog.previousTick;
  const double now = oapiGetSimTime();
  const double elapsed = now - previousTick;
  if (!driveHeldJointButton(dialog, arm, elapsed)) {
    if (setHeldAxis(dialog, control_dialog::TRANSLATION_BUTTONS, state.dlgTrans)) {
      state.dlgTransPending = true;
      state.dialogDt = elapsed;
    } else if (setHeldAxis(dialog, control_dialog::ROTATION_BUTTONS, state.dlgRot)) {
      state.dlgRotPending = true;
      state.dialogDt = elapsed;
    }
  }
  previousTick = now;
}

}  // namespace control_dialog_detail

// One message of an arm's dialog; `arm` null before the dialog has one.
inline INT_PTR handleControlDialogMessage(ControlDialogClient* arm, HWND dialog, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  namespace detail = control_dialog_detail;
  if (!arm) return oapiDefDialogProc(dialog, message, wParam, lParam);
  switch (message) {
    case WM_INITDIALOG: detail::initialise(dialog, *arm); return 0;
    case WM_DESTROY: detail::destroy(dialog, *arm); return 0;
    case WM_TIMER: detail::tick(dialog, *arm); return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) {
        oapiCloseDialog(dialog);
        return 1;
      }
      return detail::command(dialog, *arm, id) ? 0 : oapiDefDialogProc(dialog, message, wParam, lParam);
    }
    default: return oapiDefDialogProc(dialog, message, wParam, lParam);
  }
}

// What the host calls for every message of an arm's dialog. The context is
// the whole arm, as the host expects of a module's dialog.
template <class Vessel>
INT_PTR CALLBACK controlDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  void* context = message == WM_INITDIALOG ? reinterpret_cast<void*>(lParam) : oapiGetDialogContext(dialog);
  return handleControlDialogMessage(static_cast<Vessel*>(context), dialog, message, wParam, lParam);
}

// Opens the arm's control dialog, with a caption close button and the
// vessel as its context, unless the arm's own is open already; other arms
// of the module may have theirs open at the same time.
template <class Vessel>
void openControlDialog(Vessel& vessel, HINSTANCE moduleInstance) {
  if (vessel.dialogState().controlDialog.window) return;
  oapiOpenDialogEx(moduleInstance, control_dialog::TEMPLATE, controlDialogProcedure<Vessel>,
                   DLG_CAPTIONCLOSE | DLG_ALLOWMULTI, &vessel);
}

}  // namespace arm
