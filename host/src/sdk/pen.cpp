// Pens for the sketchpad: a module creates one and releases it again.
#include "DrawAPI.h"
#include "host_pen.h"

oapi::Pen* oapiCreatePen(int style, int width, DWORD col) { return new host::HostPen(style, width, col); }

void oapiReleasePen(oapi::Pen* pen) { delete pen; }
