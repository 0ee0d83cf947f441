// Dialog templates and bitmaps as module resources. A module describes each
// dialog once, as data; the host's dialog service builds its windows from
// it, and a Windows resource script could be generated from the same table.
#pragma once

#include "OrbiterAPI.h"

enum class ControlKind { PushButton, GroupBox, Bitmap };

struct DialogControlResource {
  int id;
  ControlKind kind;
  const char* text;
  int x, y, width, height;  // dialog units
  int bitmapId;             // for ControlKind::Bitmap
};

struct DialogResource {
  int id;
  const char* title;
  int width, height;  // dialog units
  const char* font;
  int pointSize;
  const DialogControlResource* controls;
  int controlCount;
};

// 24-bit pixels, rows top to bottom, three bytes (r, g, b) per pixel.
struct BitmapResource {
  int id;
  int width, height;
  const unsigned char* rgb;
};

// The module's resource lookup, by id; null when it has no such resource.
DLLCLBK const DialogResource* ModuleDialogResource(int id);
DLLCLBK const BitmapResource* ModuleBitmapResource(int id);
