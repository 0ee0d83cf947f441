/*
 * Turns a ControlDialogView into the enabled states and button texts of the dialog and writes them
 * to its controls. The text functions and controlEnabled depend on their arguments alone, so the
 * dialog procedure can show a new text right after a press and the next refresh agrees with it.
 * disabledReason asks controlEnabled first, which keeps the reason given in step with the state
 * shown. refreshControlDialog applies both kinds of result to the window.
 */
#include "control_dialog_refresh.h"

#include <cstddef>
#include <cstring>

#include "control_dialog_ids.h"
#include "reference_frame.h"

namespace arm {
namespace {

// Longer than every state text, so that a differing text is never read as
// equal.
constexpr int SHOWN_TEXT_SIZE = 32;

// The controls the dialog may disable.
constexpr int SWITCHED_CONTROLS[] = {control_dialog::ABORT_BUTTON,      control_dialog::GRAPPLE_BUTTON,
                                     control_dialog::RECALL_BUTTONS[0], control_dialog::RECALL_BUTTONS[1],
                                     control_dialog::RECALL_BUTTONS[2], control_dialog::RECALL_BUTTONS[3]};

// The stored configuration (from 1) that a recall button takes; 0 for any
// other control.
int recalledSet(int control) {
  for (std::size_t set = 0; set < control_dialog::RECALL_BUTTONS.size(); ++set)
    if (control_dialog::RECALL_BUTTONS[set] == control) return static_cast<int>(set) + 1;
  // Sets count from 1, so 0 is free to mean none and callers can test the result as a condition.
  return 0;
}

void enable(HWND dialog, int control, bool enabled) {
  EnableWindow(GetDlgItem(dialog, control), enabled ? TRUE : FALSE);
}

// Rewrites only a text that differs, so that an unchanged button is not
// redrawn every frame.
void showText(HWND dialog, int control, const char* text) {
  HWND window = GetDlgItem(dialog, control);
  char shown[SHOWN_TEXT_SIZE];
  // Copies at most 31 characters plus the terminating null.
  GetWindowTextA(window, shown, SHOWN_TEXT_SIZE);
  if (std::strcmp(shown, text) != 0) SetWindowTextA(window, text);
}

}  // namespace

const char* speedText(std::uint16_t armSpeed) {
  switch (armSpeed) {
    case 2:
      return "Speed 2";
    case 5:
      return "Speed 5";
    case 10:
      return "Speed 10";
    default:
      return "Speed 1";
  }
}

const char* grappleText(bool leeHasTarget) { return leeHasTarget ? "Release" : "Grapple"; }

// Any value other than EE_FRAME reads as the shoulder frame.
const char* referenceFrameText(int refFrame) { return refFrame == EE_FRAME ? "EE Frame" : "Shoulder Frame"; }

const char* grapplePointsText(bool showGrapplePoints) { return showGrapplePoints ? "Hide" : "Display"; }

bool controlEnabled(const ControlDialogView& view, int control) {
  if (control == control_dialog::ABORT_BUTTON) return view.seqRunning;
  // A held target keeps the button enabled with nothing in range, because the press then releases.
  if (control == control_dialog::GRAPPLE_BUTTON) return view.leeHasTarget || view.grappleInRange;
  // The third recall button gives set 3 and reads armSetValid[2]; a 0 skips the branch, so the
  // index cannot fall below zero.
  if (const int set = recalledSet(control)) return view.armSetValid[static_cast<std::size_t>(set - 1)];
  return true;
}

std::string disabledReason(const ControlDialogView& view, int control, const std::string& grappleRefusal) {
  if (controlEnabled(view, control)) return "";
  if (control == control_dialog::ABORT_BUTTON) return "no joint sequence runs";
  if (control == control_dialog::GRAPPLE_BUTTON) return grappleRefusal;
  // Only recall buttons get here. Another control that controlEnabled can refuse needs its own
  // branch above, or it would be reported as configuration 0.
  return "configuration " + std::to_string(recalledSet(control)) + " holds no angles";
}

void refreshControlDialog(HWND dialog, const ControlDialogView& view) {
  // A control that controlEnabled can refuse must also be in SWITCHED_CONTROLS, or its state is
  // not updated here.
  for (const int control : SWITCHED_CONTROLS) enable(dialog, control, controlEnabled(view, control));
  showText(dialog, control_dialog::LIGHT_BUTTON, view.lightOn ? "ON" : "OFF");
  showText(dialog, control_dialog::SPEED_BUTTON, speedText(view.armSpeed));
  showText(dialog, control_dialog::GRAPPLE_BUTTON, grappleText(view.leeHasTarget));
  showText(dialog, control_dialog::REF_FRAME_BUTTON, referenceFrameText(view.refFrame));
  showText(dialog, control_dialog::GRAPPLE_POINTS_BUTTON, grapplePointsText(view.showGrapplePoints));
}

}  // namespace arm
