// The alignment reticle drawn on the head-up display while the view is an
// LEE camera: a centre cross with a small gap, and two pairs of vertical
// bars, at the angles under which fixed lengths on a grapple target are seen
// from the camera. The operator lines them up with the target's marks.
#pragma once

#include "DrawAPI.h"

namespace arm {

// Pixels of `degrees` on the display, rounded half away from zero.
int hudPixels(const HUDPAINTSPEC& hps, double degrees);

// `cameraToTip` is the LEE camera's distance from the LEE tip along the view
// (metres). The cross is drawn with the current pen, the bars with a red pen
// of width 3 created, selected and released within the call.
void drawLeeCameraReticle(oapi::Sketchpad& skp, const HUDPAINTSPEC& hps, double cameraToTip);

}  // namespace arm
