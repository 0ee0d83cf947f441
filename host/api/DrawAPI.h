// The drawing interface on our host: the part of the simulator's DrawAPI.h
// the modules use. The host hands a Sketchpad to a vessel's HUD callback;
// pens come from oapiCreatePen.
#pragma once

#include "OrbiterAPI.h"

namespace oapi {

class DrawingTool {
 public:
  DrawingTool() {}
  virtual ~DrawingTool() {}
};

// Only the host makes pens: style 0 none, 1 solid, 2 dashed; colour in
// 0xBBGGRR order.
class Pen : public DrawingTool {
 protected:
  Pen(int style, int width, DWORD col) {}

 public:
  virtual ~Pen() {}
};

class Sketchpad {
 public:
  virtual ~Sketchpad() {}
  // Selects a pen (null selects the host's default HUD pen) and returns the
  // previously selected one.
  virtual Pen* SetPen(Pen* pen) = 0;
  // Draws len characters of str with the current font and colour; x, y is
  // the text's top left corner.
  virtual bool Text(int x, int y, const char* str, int len) = 0;
  virtual bool Line(int x0, int y0, int x1, int y1) = 0;
};

}  // namespace oapi
