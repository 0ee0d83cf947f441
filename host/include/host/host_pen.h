// A pen as oapiCreatePen makes it: the interface's Pen shows modules
// nothing of its settings; the HUD recorder reads them here.
#pragma once

#include "DrawAPI.h"

namespace host {

class HostPen : public oapi::Pen {
 public:
  HostPen(int style, int width, DWORD colour) : Pen(style, width, colour), style(style), width(width), colour(colour) {}
  const int style;  // 0 none, 1 solid, 2 dashed
  const int width;
  const DWORD colour;  // 0xBBGGRR
};

}  // namespace host
