#include "hud_paint.h"

#include <algorithm>
#include <cmath>

namespace host {

HUDPAINTSPEC hudPaintSpec(int width, int height, double aperture) {
  constexpr int kSmallestMarker = 20;  // pixels
  HUDPAINTSPEC paint{};
  paint.W = width;
  paint.H = height;
  paint.CX = width / 2;
  paint.CY = height / 2;
  // The aperture spans half the height, so a degree spans this much of it.
  paint.Scale = height / 2.0 / std::tan(aperture) * std::tan(RAD);
  paint.Markersize = std::max(kSmallestMarker, height / 25);
  return paint;
}

}  // namespace host
