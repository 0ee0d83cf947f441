// Keeping the open control dialog in step with its vessel, shared by both
// arms: the post-step brings enabled states up to date every frame and
// rewrites the button texts whose flags are set.
#pragma once

#include <array>
#include <cstdint>

#include "win_subset.h"

namespace arm {

// What the dialog shows of its vessel.
struct ControlDialogView {
  bool seqRunning;                  // enables the abort button
  bool grappleInRange;              // enables the grapple button
  std::array<bool, 4> armSetValid;  // enables the recall buttons
  std::uint16_t armSpeed;
  bool lightOn;       // the operating LEE's light
  bool leeHasTarget;  // the operating LEE holds a target
};

// The speed button's text: "Speed 2", "Speed 5" or "Speed 10" for those
// settings, "Speed 1" for any other.
const char* speedText(std::uint16_t armSpeed);

// Updates the dialog. The light and speed texts are rewritten while their
// flags are set, and the flags cleared; the grapple text is rewritten while
// grappleTextDirty is set, which stays set.
void refreshControlDialog(HWND dialog, const ControlDialogView& view, bool& lightTextDirty, bool& speedTextDirty,
                          bool grappleTextDirty);

}  // namespace arm
