#include "dialog_picture.h"

#include <algorithm>

#include "module_library.h"

namespace host {
namespace {

// Pixels per dialog unit with the dialog font at 8 points.
constexpr double kUnitX = 1.5;
constexpr double kUnitY = 1.625;
constexpr int kCaptionHeight = 24;  // pixels
constexpr int kFontSize = 11;       // pixels
constexpr double kIdSize = 7;       // pixels: the control's id in its top right corner
constexpr int kStaticId = 0xFFFF;

const Colour kFace = Colour::ofBytes(0xf0, 0xf0, 0xf0);
const Colour kText = Colour::ofBytes(0, 0, 0);
const Colour kGreyText = Colour::ofBytes(0xa0, 0xa0, 0xa0);
const Colour kIdColour = Colour::ofBytes(0x30, 0x50, 0xc0);
const Colour kFrame = Colour::ofBytes(0x70, 0x70, 0x70);
const Colour kGroupLine = Colour::ofBytes(0xd0, 0xd0, 0xd0);
const Colour kBitmapBorder = Colour::ofBytes(0x80, 0x80, 0x80);
const Colour kMissing = Colour::ofBytes(0xff, 0, 0);
const Colour kCaptionFill = Colour::ofBytes(0xff, 0xff, 0xff);
const Colour kButton = Colour::ofBytes(0xe1, 0xe1, 0xe1);
const Colour kHeldButton = Colour::ofBytes(0xcc, 0xe4, 0xf7);
const Colour kHeldBorder = Colour::ofBytes(0x00, 0x54, 0x99);
const Colour kBorder = Colour::ofBytes(0xad, 0xad, 0xad);
const Colour kGreyBorder = Colour::ofBytes(0xbf, 0xbf, 0xbf);

struct Box {
  double x, y, width, height;  // pixels
};

Box pixels(const DialogControl& control) {
  return {control.x * kUnitX, kCaptionHeight + control.y * kUnitY, control.width * kUnitX, control.height * kUnitY};
}

void rectangle(Picture& picture, const Box& box, const Colour* fill, const Colour* border) {
  picture.rectangle(box.x, box.y, box.width, box.height, fill, border);
}

void label(Picture& picture, double x, double y, TextAnchor anchor, const Colour& colour, const std::string& words) {
  picture.text({x, y}, words, colour, Font::Sans, kFontSize, anchor);
}

// The module's bitmap stretched to the control, bordered; a crossed box
// when the module has no such bitmap.
void bitmap(Picture& picture, const Dialog& dialog, const DialogControl& control) {
  const Box box = pixels(control);
  const Bitmap* bitmap = dialog.module ? dialog.module->resources().bitmap(control.bitmapId) : nullptr;
  if (!bitmap) {
    rectangle(picture, box, nullptr, &kMissing);
    picture.line({box.x, box.y}, {box.x + box.width, box.y + box.height}, kMissing, 1, false);
    return;
  }
  picture.image(box.x, box.y, box.width, box.height, *bitmap);
  rectangle(picture, box, nullptr, &kBitmapBorder);
}

// The label sits on the frame's top edge, over a gap in the line.
void groupBox(Picture& picture, const DialogControl& control, const HostWindow& window) {
  const Box box = pixels(control);
  rectangle(picture, {box.x, box.y + kFontSize / 2.0, box.width, box.height - kFontSize / 2.0}, nullptr, &kGroupLine);
  const double labelWidth = 0.62 * kFontSize * window.text.size() + 4;
  rectangle(picture, {box.x + 6, box.y, labelWidth, static_cast<double>(kFontSize)}, &kFace, nullptr);
  label(picture, box.x + 8, box.y + kFontSize - 1, TextAnchor::Start, window.enabled ? kText : kGreyText,
        window.text);
}

void pushButton(Picture& picture, const DialogControl& control, const HostWindow& window) {
  const Box box = pixels(control);
  const Colour& border = window.pushed ? kHeldBorder : (window.enabled ? kBorder : kGreyBorder);
  rectangle(picture, box, window.pushed ? &kHeldButton : &kButton, &border);
  label(picture, box.x + box.width / 2, box.y + box.height / 2 + kFontSize / 3.0, TextAnchor::Middle,
        window.enabled ? kText : kGreyText, window.text);
}

// The id the script's hold, release and click take, small in the control's
// top right corner (below a group box's edge). Controls of the static id
// (-1, a word of all ones) are not meant to be named and go without.
void controlId(Picture& picture, const DialogControl& control) {
  if ((control.id & kStaticId) == kStaticId) return;
  const Box box = pixels(control);
  const double top = box.y + (control.kind == ControlKind::GroupBox ? kFontSize / 2.0 : 0);
  picture.text({box.x + box.width - 2, top + kIdSize + 1}, std::to_string(control.id), kIdColour, Font::Sans,
               kIdSize, TextAnchor::End);
}

void drawControl(Picture& picture, const Dialog& dialog, const DialogControl& resource, const HostWindow& window) {
  switch (resource.kind) {
    case ControlKind::GroupBox: groupBox(picture, resource, window); break;
    case ControlKind::Bitmap: bitmap(picture, dialog, resource); break;
    case ControlKind::PushButton: pushButton(picture, resource, window); break;
  }
  controlId(picture, resource);
}

void caption(Picture& picture, const Dialog& dialog) {
  rectangle(picture, {0, 0, static_cast<double>(picture.width()), static_cast<double>(kCaptionHeight)}, &kCaptionFill,
            nullptr);
  label(picture, 8, kCaptionHeight / 2.0 + 4, TextAnchor::Start, kText, dialog.window.text);
  if (dialog.closeButton) label(picture, picture.width() - 14, kCaptionHeight / 2.0 + 5, TextAnchor::Middle, kText, "X");
}

}  // namespace

Picture dialogPicture(const Dialog& dialog) {
  const DialogTemplate& resource = *dialog.resource;
  const int width = std::max(1, static_cast<int>(resource.width * kUnitX + 0.5));
  const int height = std::max(1, static_cast<int>(kCaptionHeight + resource.height * kUnitY + 0.5));
  Picture picture(width, height, kFace);
  rectangle(picture, {0.5, 0.5, width - 1.0, height - 1.0}, nullptr, &kFrame);
  caption(picture, dialog);
  // The service builds one window per template control, in template order.
  const std::size_t count = std::min(dialog.controls.size(), resource.controls.size());
  for (std::size_t i = 0; i < count; ++i) drawControl(picture, dialog, resource.controls[i], *dialog.controls[i]);
  return picture;
}

}  // namespace host
