// A sketchpad that records a HUD draw, the focus vessel's draw, and the two
// forms the host writes it in: one text line per drawing operation, or a
// picture.
#pragma once

#include <string>
#include <vector>

#include "operator_services.h"
#include "picture.h"
#include "DrawAPI.h"

namespace host {

class HudRecorder : public oapi::Sketchpad {
 public:
  bool Text(int x, int y, const char* str, int len) override;
  bool Line(int x0, int y0, int x1, int y1) override;
  oapi::Pen* SetPen(oapi::Pen* pen) override;

  const std::vector<HudOp>& ops() const { return ops_; }

 private:
  std::vector<HudOp> ops_;
  oapi::Pen* pen_ = nullptr;  // null: the host's default HUD pen
};

class Simulation;

// The focus vessel's HUD of this moment, as its module draws it. The
// simulator draws the HUD only in the internal view: in the external view,
// and without a focus vessel, it is empty and no module is asked.
std::vector<HudOp> drawFocusHud(Simulation& sim);

// `text X Y "TEXT"` (backslash, quote and control characters escaped),
// `line X0 Y0 X1 Y1`, `pen STYLE WIDTH 0xBBGGRR` or `pen default`.
std::string hudOpsText(const std::vector<HudOp>& ops);

// The HUD as the operator sees it: the display's size, green text in a
// monospace font, lines in the selected pen's colour, width and dashes.
Picture hudPicture(const std::vector<HudOp>& ops, const HUDPAINTSPEC& paint);

}  // namespace host
