#include "control_dialog_refresh.h"

#include <cstddef>

#include "control_dialog_ids.h"

namespace arm {
namespace {

void enable(HWND dialog, int control, bool enabled) {
  EnableWindow(GetDlgItem(dialog, control), enabled ? TRUE : FALSE);
}
void setText(HWND dialog, int control, const char* text) { SetWindowTextA(GetDlgItem(dialog, control), text); }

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

void refreshControlDialog(HWND dialog, const ControlDialogView& view, bool& lightTextDirty, bool& speedTextDirty,
                          bool grappleTextDirty) {
  enable(dialog, control_dialog::ABORT_BUTTON, view.seqRunning);
  enable(dialog, control_dialog::GRAPPLE_BUTTON, view.grappleInRange);
  for (std::size_t set = 0; set < view.armSetValid.size(); ++set)
    enable(dialog, control_dialog::RECALL_BUTTONS[set], view.armSetValid[set]);
  if (lightTextDirty) {
    setText(dialog, control_dialog::LIGHT_BUTTON, view.lightOn ? "ON" : "OFF");
    lightTextDirty = false;
  }
  if (speedTextDirty) {
    setText(dialog, control_dialog::SPEED_BUTTON, speedText(view.armSpeed));
    speedTextDirty = false;
  }
  if (grappleTextDirty) setText(dialog, control_dialog::GRAPPLE_BUTTON, view.leeHasTarget ? "Release" : "Grapple");
}

}  // namespace arm
