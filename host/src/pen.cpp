// Pens for the sketchpad: a module creates one and releases it again.
#include "sketchpad.h"

oapi::Pen* oapiCreatePen(int style, int width, DWORD colour) { return new oapi::Pen(style, width, colour); }

void oapiReleasePen(oapi::Pen* pen) { delete pen; }
