// What the host builds dialogs from: a module's dialog templates, bitmaps
// and string table, as its resource script describes them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

enum class ControlKind { PushButton, GroupBox, Bitmap };

struct DialogControl {
  int id = 0;
  std::string name;  // the symbol the script writes the id as (IDC_GRAPPLE); empty for a bare number
  ControlKind kind = ControlKind::PushButton;
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  int bitmapId = 0;                         // for ControlKind::Bitmap
};

struct DialogTemplate {
  int id = 0;
  std::string title;
  int width = 0, height = 0;  // dialog units
  std::string font;
  int pointSize = 0;
  std::vector<DialogControl> controls;  // in drawing order

  // The first control of that symbol, case-blind, the IDC_ prefix optional
  // ("grapple" finds IDC_GRAPPLE); null when there is none.
  const DialogControl* controlNamed(const std::string& name) const;
  // The control symbol nearest a mistyped name, without the IDC_ prefix
  // ("EP_PLUSS" gives EP_PLUS); empty when none is a slip away.
  std::string nearestControlName(const std::string& name) const;
};

// 24-bit pixels, rows top to bottom, three bytes (r, g, b) per pixel.
struct Bitmap {
  int id = 0;
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

struct ModuleResources {
  std::vector<DialogTemplate> dialogs;
  std::vector<Bitmap> bitmaps;
  std::map<int, std::string> strings;  // the string table, by string id

  // Null when the module has no such resource.
  const DialogTemplate* dialog(int id) const;
  const Bitmap* bitmap(int id) const;
  const std::string* string(int id) const;
};

}  // namespace host
