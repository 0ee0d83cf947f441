// Keeping an arm's open control dialog in step with the arm, shared by both
// arms: the post-step and the dialog's opening bring every enabled state and
// every text that names the arm's state up to date, whatever path changed
// that state (keys, input boxes, the dialog, the scenario).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <windows.h>

namespace arm {

// What the dialog shows of its vessel.
struct ControlDialogView {
  bool seqRunning;                  // enables the abort button
  bool grappleInRange;              // enables the grapple button while the LEE is free
  std::array<bool, 4> armSetValid;  // enables the recall buttons
  std::uint16_t armSpeed;
  bool lightOn;       // the operating LEE's light
  bool leeHasTarget;  // the operating LEE holds a target, which its button releases
  int refFrame;       // the readouts' reference frame
  bool showGrapplePoints;
};

// The speed button's text: "Speed 2", "Speed 5" or "Speed 10" for those
// settings, "Speed 1" for any other.
const char* speedText(std::uint16_t armSpeed);
// The grapple button names what its next press does.
const char* grappleText(bool leeHasTarget);
// The reference-frame button names the frame in use.
const char* referenceFrameText(int refFrame);
// The grapple-point button names what its next press does.
const char* grapplePointsText(bool showGrapplePoints);

// Whether the dialog enables `control` in this view; a control it never
// disables is enabled.
bool controlEnabled(const ControlDialogView& view, int control);

// Why the dialog disables `control` in this view, in the operator's words
// ("no joint sequence runs", "configuration 3 holds no angles"); empty when
// it is enabled. `grappleRefusal` says why the operating LEE would grapple
// nothing now, the grapple button's reason.
std::string disabledReason(const ControlDialogView& view, int control, const std::string& grappleRefusal);

// Updates the dialog's enabled states, and rewrites each state text where
// the dialog shows another.
void refreshControlDialog(HWND dialog, const ControlDialogView& view);

}  // namespace arm
