// The paint description the simulator hands a vessel's clbkDrawHUD: the
// HUD's size in pixels, its centre, the pixels of one degree and a marker
// size for the module to scale its symbols by.
#pragma once

#include "OrbiterAPI.h"

namespace host {

// The camera aperture the simulator starts with: half the vertical field
// of view, radians.
const double kDefaultCameraAperture = 25 * RAD;

// A HUD of width × height pixels over a camera of that aperture, centred:
// Scale = (H/2)/tan(aperture)·tan(1°), Markersize = max(20, H/25).
HUDPAINTSPEC hudPaintSpec(int width, int height, double aperture);

}  // namespace host
