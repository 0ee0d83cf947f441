/*
 * Captures what a vessel's HUD callback draws as a list of operations, then replays the list as
 * text or as a picture. The recorder serves as the callback's sketchpad; drawFocusHud runs it, and
 * drawRequestedHud writes the result to the requested files. The order of the list matters, since
 * a pen applies to the lines recorded after it.
 */
#include "hud_recorder.h"

#include <cstdio>
#include <cstring>

#include "host_pen.h"
#include "operator_actions.h"
#include "output_file.h"
#include "simulation.h"

namespace host {
namespace {

const Colour kHudGreen{0, 1, 0};
const Colour kBackground = Colour::ofBytes(0x08, 0x12, 0x08);
// Pen style codes of oapiCreatePen.
constexpr int kPenNone = 0;
constexpr int kPenDashed = 2;
// The HUD font's ascent as a fraction of its size: the picture places text
// by its baseline, the sketchpad by its top.
constexpr double kAscent = 0.8;

std::string hex(const char* format, unsigned value) {
  // Room for 15 characters and the terminating null; snprintf cuts anything longer.
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Keeps each text on one output line: a newline becomes \x0A and a quote gets a backslash. Bytes
// from 0x80 up pass unchanged, which needs c to be unsigned.
std::string escapeText(const std::string& text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c == '\\' || c == '"')
      out.append(1, '\\').append(1, static_cast<char>(c));
    else if (c < 0x20 || c == 0x7F)
      out += hex("\\x%02X", c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

// 0xBBGGRR.
Colour penColour(unsigned long bgr) {
  // 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
  return Colour::ofBytes(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                         static_cast<int>((bgr >> 16) & 0xFF));
}

void drawLine(Picture& picture, const HudOp& line, const HudOp& pen) {
  const PicturePoint from{static_cast<double>(line.x0), static_cast<double>(line.y0)};
  const PicturePoint to{static_cast<double>(line.x1), static_cast<double>(line.y1)};
  // A negative style stands for the default pen, a solid green line one pixel wide. For other pens
  // a width of zero or less is drawn as 1.
  if (pen.penStyle < 0)
    picture.line(from, to, kHudGreen, 1, false);
  else if (pen.penStyle != kPenNone)
    picture.line(from, to, penColour(pen.penColour), pen.penWidth > 0 ? pen.penWidth : 1, pen.penStyle == kPenDashed);
}

}  // namespace

bool HudRecorder::Text(int x, int y, const char* str, int len) {
  if (!str) return false;
  HudOp op{};
  op.kind = HudOp::Text;
  op.x0 = x;
  op.y0 = y;
  // A length of zero or less records an empty text; strnlen stops at an earlier null, so a len
  // beyond the string's end does no harm.
  op.text.assign(str, len > 0 ? strnlen(str, static_cast<size_t>(len)) : 0);
  ops_.push_back(std::move(op));
  return true;
}

bool HudRecorder::Line(int x0, int y0, int x1, int y1) {
  HudOp op{};
  op.kind = HudOp::Line;
  op.x0 = x0;
  op.y0 = y0;
  op.x1 = x1;
  op.y1 = y1;
  ops_.push_back(std::move(op));
  return true;
}

// The pen's fields are copied, so the replay does not need the pen itself; a null pen leaves them
// at HudOp's initial values. Returns the pen selected before, so that the caller can put it back.
oapi::Pen* HudRecorder::SetPen(oapi::Pen* pen) {
  HudOp op{};
  op.kind = HudOp::SetPen;
  // Every pen comes from oapiCreatePen: the interface's Pen cannot be made otherwise.
  if (const auto* hostPen = static_cast<const host::HostPen*>(pen)) {
    op.penStyle = hostPen->style;
    op.penWidth = hostPen->width;
    op.penColour = hostPen->colour;
  }
  ops_.push_back(std::move(op));
  oapi::Pen* previous = pen_;
  pen_ = pen;
  return previous;
}

std::string hudOpsText(const std::vector<HudOp>& ops) {
  std::string out;
  for (const HudOp& op : ops) {
    switch (op.kind) {
      case HudOp::Text:
        out += "text " + std::to_string(op.x0) + " " + std::to_string(op.y0) + " \"" + escapeText(op.text) + "\"\n";
        break;
      case HudOp::Line:
        out += "line " + std::to_string(op.x0) + " " + std::to_string(op.y0) + " " + std::to_string(op.x1) + " " +
               std::to_string(op.y1) + "\n";
        break;
      case HudOp::SetPen:
        if (op.penStyle < 0)
          out += "pen default\n";
        else
          out += "pen " + std::to_string(op.penStyle) + " " + std::to_string(op.penWidth) + " " +
                 hex("0x%06X", static_cast<unsigned>(op.penColour & 0xFFFFFF)) + "\n";
        break;
    }
  }
  return out;
}

Picture hudPicture(const std::vector<HudOp>& ops, const HUDPAINTSPEC& paint) {
  Picture picture(paint.W, paint.H, kBackground);
  // Text rows lie half a marker apart; a font that size keeps them apart.
  const double fontSize = paint.Markersize > 1 ? paint.Markersize / 2.0 : 1.0;
  HudOp pen{};  // the default pen until a module selects one
  pen.kind = HudOp::SetPen;
  for (const HudOp& op : ops) {
    switch (op.kind) {
      // With a marker size of 20 the font is 10 pixels and the baseline lies 8 below the recorded
      // y. Text stays green whatever the pen.
      case HudOp::Text:
        picture.text({static_cast<double>(op.x0), op.y0 + kAscent * fontSize}, op.text, kHudGreen, Font::Monospace,
                     fontSize, TextAnchor::Start);
        break;
      case HudOp::Line: drawLine(picture, op, pen); break;
      case HudOp::SetPen: pen = op; break;
    }
  }
  return picture;
}

// Gives an empty list in the external view, without a focus vessel, or when that vessel has no
// callbacks.
std::vector<HudOp> drawFocusHud(Simulation& sim) {
  OperatorServices& ops = sim.ops();
  HostVessel* focus = sim.focus();
  if (!ops.internalView || !focus || !focus->callbacks) return {};
  HudRecorder recorder;
  focus->callbacks->clbkDrawHUD(1, &ops.hud, &recorder);
  return recorder.ops();
}

// A request in the external view gets what the simulator shows there, an
// empty HUD, and a warning, so that a script learns why.
void drawRequestedHud(Simulation& sim) {
  OperatorServices& ops = sim.ops();
  if (ops.hudRequests.empty()) return;
  // The requests are taken out before the module's callback runs, so the loop below walks a list
  // of its own.
  const std::vector<HudRequest> requests = std::move(ops.hudRequests);
  ops.hudRequests.clear();
  // One drawing serves all the requests: the callback runs once, however many files are asked for.
  ops.lastHud = drawFocusHud(sim);
  for (const HudRequest& request : requests) {
    if (!ops.internalView)
      sim.log().warn(request.origin + ": the external view has no HUD: " + request.file + " shows an empty one");
    if (hasExtension(request.file, ".txt"))
      writeOutputFile(request.file, hudOpsText(ops.lastHud));
    else
      writePicture(hudPicture(ops.lastHud, ops.hud), request.file);
  }
}

}  // namespace host
