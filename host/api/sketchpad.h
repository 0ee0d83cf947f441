// The drawing surface the host hands to a vessel's HUD callback, and pens.
#pragma once

#include "win_subset.h"

namespace oapi {

// A pen as created by oapiCreatePen: style 0 none, 1 solid, 2 dashed;
// colour in 0xBBGGRR order.
class Pen {
 public:
  Pen(int style, int width, DWORD colour) : style(style), width(width), colour(colour) {}
  const int style;
  const int width;
  const DWORD colour;
};

class Sketchpad {
 public:
  virtual ~Sketchpad() = default;
  // Draws len characters of str with the current font and colour; x, y is
  // the text's top left corner.
  virtual bool Text(int x, int y, const char* str, int len) = 0;
  virtual bool Line(int x0, int y0, int x1, int y1) = 0;
  // Selects a pen (null selects the host's default HUD pen) and returns the
  // previously selected one.
  virtual Pen* SetPen(Pen* pen) = 0;
};

}  // namespace oapi

// What the host tells a HUD callback about the display: size and centre in
// pixels, pixels per degree and the marker size in pixels.
struct HUDPAINTSPEC {
  int W, H;
  int CX, CY;
  double Scale;
  int Markersize;
};

oapi::Pen* oapiCreatePen(int style, int width, DWORD colour);
void oapiReleasePen(oapi::Pen* pen);
