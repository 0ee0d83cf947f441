/*
 * Draws a dialog's current state as one self-contained SVG text. Template positions in dialog
 * units become pixels below a caption bar, and each control is drawn by its kind with the live
 * window's text, enabled and pushed state. Later shapes cover earlier ones, so the background
 * comes first, then the caption, then the controls in template order. Bitmaps are embedded as
 * base64 BMP data, so the picture needs no other file.
 */
#include "dialog_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "module_library.h"
#include "output_file.h"
#include "svg.h"

namespace host {
namespace {

// Pixels per dialog unit with the dialog font at 8 points.
constexpr double kUnitX = 1.5;
constexpr double kUnitY = 1.625;
constexpr int kCaptionHeight = 24;  // pixels
constexpr int kFontSize = 11;       // pixels

const char* const kFace = "#f0f0f0";
const char* const kText = "#000000";
const char* const kGreyText = "#a0a0a0";

struct Box {
  double x, y, width, height;  // pixels
};

// Control positions start below the caption, so only y is shifted: x 10, y 8 gives 15 and 24 + 13
// = 37 pixels.
Box pixels(const DialogControl& control) {
  return {control.x * kUnitX, kCaptionHeight + control.y * kUnitY, control.width * kUnitX, control.height * kUnitY};
}

// One decimal is kept, so 40.625 is written as 40.6.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string rect(const Box& box, const std::string& fill, const std::string& stroke) {
  return "<rect x=\"" + number(box.x) + "\" y=\"" + number(box.y) + "\" width=\"" + number(box.width) +
         "\" height=\"" + number(box.height) + "\" fill=\"" + fill + "\" stroke=\"" + stroke + "\"/>\n";
}

// Only the words pass through xmlText; anchor and colour go in as they stand and must already be
// fit for an attribute. The y given is the text's baseline, not its top.
std::string text(double x, double y, const std::string& anchor, const std::string& colour, const std::string& words) {
  return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\" fill=\"" + colour +
         "\">" + xmlText(words) + "</text>\n";
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes three bytes at a time as a 24-bit number and writes it as four 6-bit digits. With fewer
// bytes left, the missing ones count as zero and the digits beyond them become '='. The single
// byte 0x4D gives digits 19 and 16, so "TQ==". Empty input gives an empty string.
std::string base64(const std::vector<unsigned char>& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    const std::uint32_t chunk = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
    for (int k = 0; k < 4; ++k)
      out += k <= static_cast<int>(left) ? kBase64[(chunk >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

void appendLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<unsigned char>(value >> (8 * k)));
}

// A 24-bit Windows bitmap file: rows bottom up, blue-green-red, each row
// padded to four bytes.
std::vector<unsigned char> bmpFile(const Bitmap& bitmap) {
  // Rounds up to a multiple of four: a width of 5 needs 15 bytes and takes 16.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(bitmap.width) * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(bitmap.height);
  // A 14-byte file header and a 40-byte info header; the pixels follow directly, so this is also
  // their offset.
  constexpr std::uint32_t kHeaderBytes = 54;
  std::vector<unsigned char> out{'B', 'M'};
  appendLittleEndian(out, kHeaderBytes + pixelBytes, 4);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, kHeaderBytes, 4);
  appendLittleEndian(out, 40, 4);  // the info header's size
  appendLittleEndian(out, static_cast<std::uint32_t>(bitmap.width), 4);
  appendLittleEndian(out, static_cast<std::uint32_t>(bitmap.height), 4);
  appendLittleEndian(out, 1, 2);   // planes
  appendLittleEndian(out, 24, 2);  // bits per pixel
  for (int k = 0; k < 6; ++k) appendLittleEndian(out, 0, 4);  // no compression; sizes and palette unused
  // A positive height in the header means the bottom row comes first, while the source rows are
  // read as top down.
  for (int row = bitmap.height - 1; row >= 0; --row) {
    const unsigned char* pixel = bitmap.rgb.data() + static_cast<std::size_t>(row) * bitmap.width * 3;
    for (int x = 0; x < bitmap.width; ++x, pixel += 3) out.insert(out.end(), {pixel[2], pixel[1], pixel[0]});
    out.resize(out.size() + (rowBytes - static_cast<std::uint32_t>(bitmap.width) * 3), 0);
  }
  return out;
}

// The module's bitmap stretched to the control, bordered; a crossed box
// when the module has no such bitmap.
std::string picture(const Dialog& dialog, const DialogControl& control) {
  const Box box = pixels(control);
  // A dialog without a module gets the same crossed box as an unknown bitmap id.
  const Bitmap* bitmap = dialog.module ? dialog.module->resources().bitmap(control.bitmapId) : nullptr;
  if (!bitmap)
    return rect(box, "none", "#ff0000") + "<path d=\"M" + number(box.x) + " " + number(box.y) + "l" +
           number(box.width) + " " + number(box.height) + "\" stroke=\"#ff0000\"/>\n";
  // Without preserveAspectRatio="none" the image would keep its proportions and not fill the
  // control. The border is drawn after it to stay visible.
  return "<image x=\"" + number(box.x) + "\" y=\"" + number(box.y) + "\" width=\"" + number(box.width) +
         "\" height=\"" + number(box.height) + "\" preserveAspectRatio=\"none\" href=\"data:image/bmp;base64," +
         base64(bmpFile(*bitmap)) + "\"/>\n" + rect(box, "none", "#808080");
}

// The label sits on the frame's top edge, over a gap in the line.
std::string groupBox(const DialogControl& control, const HostWindow& window) {
  const Box box = pixels(control);
  // The frame starts half a letter height lower, so that its top line runs through the middle of
  // the label.
  const Box frame{box.x, box.y + kFontSize / 2.0, box.width, box.height - kFontSize / 2.0};
  // An estimate from the byte count, as no font is measured here: 10 letters give 68.2 + 4 = 72.2
  // pixels.
  const double labelWidth = 0.62 * kFontSize * window.text.size() + 4;
  return rect(frame, "none", "#d0d0d0") +
         rect({box.x + 6, box.y, labelWidth, static_cast<double>(kFontSize)}, kFace, "none") +
         text(box.x + 8, box.y + kFontSize - 1, "start", window.enabled ? kText : kGreyText, window.text);
}

std::string pushButton(const HostWindow& window, const DialogControl& control) {
  const Box box = pixels(control);
  const char* fill = window.pushed ? "#cce4f7" : "#e1e1e1";
  // Pushed takes precedence over disabled for the border; the text colour depends on enabled
  // alone.
  const char* stroke = window.pushed ? "#005499" : (window.enabled ? "#adadad" : "#bfbfbf");
  return rect(box, fill, stroke) + text(box.x + box.width / 2, box.y + box.height / 2 + kFontSize / 3.0, "middle",
                                        window.enabled ? kText : kGreyText, window.text);
}

std::string control(const Dialog& dialog, const DialogControl& resource, const HostWindow& window) {
  switch (resource.kind) {
    case ControlKind::GroupBox: return groupBox(resource, window);
    case ControlKind::Bitmap: return picture(dialog, resource);
    case ControlKind::PushButton: return pushButton(window, resource);
  }
  // Reached only for a kind outside the cases above, which draws nothing.
  return {};
}

std::string caption(const Dialog& dialog, double width) {
  std::string out = rect({0, 0, width, static_cast<double>(kCaptionHeight)}, "#ffffff", "none") +
                    text(8, kCaptionHeight / 2.0 + 4, "start", kText, dialog.window.text);
  if (dialog.closeButton) out += text(width - 14, kCaptionHeight / 2.0 + 5, "middle", kText, "X");
  return out;
}

}  // namespace

// The dialog's resource must be set, since it is dereferenced unchecked. The size is the
// template's, plus the caption height.
std::string dialogPictureSvg(const Dialog& dialog) {
  const DialogTemplate& resource = *dialog.resource;
  const double width = resource.width * kUnitX;
  const double height = kCaptionHeight + resource.height * kUnitY;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" + number(height) +
         "\" viewBox=\"0 0 " + number(width) + " " + number(height) + "\">\n";
  out += rect({0, 0, width, height}, kFace, "#707070");
  out += "<g font-family=\"Tahoma, 'DejaVu Sans', sans-serif\" font-size=\"" + std::to_string(kFontSize) +
         "\" xml:space=\"preserve\">\n";
  out += caption(dialog, width);
  // The service builds one window per template control, in template order.
  const std::size_t count = std::min(dialog.controls.size(), resource.controls.size());
  // Template entry and window are matched by index, so both lists must keep the same order; the
  // smaller count keeps the loop inside both.
  for (std::size_t i = 0; i < count; ++i) out += control(dialog, resource.controls[i], *dialog.controls[i]);
  out += "</g>\n</svg>\n";
  return out;
}

void writeDialogPicture(const Dialog& dialog, const std::string& path) {
  writeOutputFile(path, dialogPictureSvg(dialog));
}

}  // namespace host
