#include "hud_reticle.h"

#include <cmath>

#include "frame_math.h"

namespace arm {
namespace {

constexpr double INCHES_PER_METRE = 39.37007874;
// The reticle shows lengths on the target as the camera sees them: the
// cross's gap is 3/16 in seen from 4 in short of the tip, the bars stand 7 in
// aside seen from 0.1 m and 0.2 m beyond the tip. All lengths in metres.
constexpr double GAP_SIZE = 3.0 / 16.0 / INCHES_PER_METRE;
constexpr double GAP_DISTANCE_SHORT_OF_TIP = 4.0 / INCHES_PER_METRE;
constexpr double BAR_SIZE = 7.0 / INCHES_PER_METRE;
constexpr double NEAR_BAR_BEYOND_TIP = 0.1;
constexpr double FAR_BAR_BEYOND_TIP = 0.2;
// A bar's half-height is its offset x tan 15 deg.
constexpr double BAR_SLOPE_DEGREES = 15.0;

constexpr int PEN_SOLID = 1;
constexpr int BAR_PEN_WIDTH = 3;
constexpr DWORD BAR_PEN_RED = 255;  // 0xBBGGRR

void drawBarPair(oapi::Sketchpad& skp, const HUDPAINTSPEC& hps, int offset) {
  const int halfHeight = static_cast<int>(std::lround(offset * std::tan(BAR_SLOPE_DEGREES * RAD)));
  skp.Line(hps.CX + offset, hps.CY - halfHeight, hps.CX + offset, hps.CY + halfHeight);
  skp.Line(hps.CX - offset, hps.CY - halfHeight, hps.CX - offset, hps.CY + halfHeight);
}

}  // namespace

int hudPixels(const HUDPAINTSPEC& hps, double degrees) { return static_cast<int>(std::lround(degrees * hps.Scale)); }

void drawLeeCameraReticle(oapi::Sketchpad& skp, const HUDPAINTSPEC& hps, double cameraToTip) {
  const int gap = hudPixels(hps, std::atan(GAP_SIZE / (cameraToTip - GAP_DISTANCE_SHORT_OF_TIP)) * DEG);
  const int length = hps.Markersize;
  skp.Line(hps.CX - gap, hps.CY, hps.CX - length - gap, hps.CY);
  skp.Line(hps.CX + gap, hps.CY, hps.CX + length + gap, hps.CY);
  skp.Line(hps.CX, hps.CY - gap, hps.CX, hps.CY - length - gap);
  skp.Line(hps.CX, hps.CY + gap, hps.CX, hps.CY + length + gap);

  const int nearOffset = hudPixels(hps, std::atan(BAR_SIZE / (cameraToTip + NEAR_BAR_BEYOND_TIP)) * DEG);
  const int farOffset = hudPixels(hps, std::atan(BAR_SIZE / (cameraToTip + FAR_BAR_BEYOND_TIP)) * DEG);
  oapi::Pen* barPen = oapiCreatePen(PEN_SOLID, BAR_PEN_WIDTH, BAR_PEN_RED);
  oapi::Pen* previous = skp.SetPen(barPen);
  drawBarPair(skp, hps, nearOffset);
  drawBarPair(skp, hps, farOffset);
  skp.SetPen(previous);
  oapiReleasePen(barPen);
}

}  // namespace arm
