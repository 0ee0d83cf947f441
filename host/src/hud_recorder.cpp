/*
 * Turns what a vessel module draws on its HUD into a list of operations, and that list into plain
 * text or an SVG picture. drawRequestedHud runs the process: it takes the waiting file requests,
 * passes a HudRecorder to the focus vessel's draw callback as its sketchpad, keeps the recorded
 * list as lastHud and renders it for each file. Order in the list matters, because a pen applies
 * to the lines recorded after it. SetPen copies the pen's properties into the list, so rendering
 * never goes back to the module's pen objects.
 */
#include "hud_recorder.h"

#include <cstdio>
#include <cstring>

#include "host_pen.h"
#include "operator_actions.h"
#include "output_file.h"
#include "simulation.h"
#include "svg.h"

namespace host {
namespace {

constexpr const char* kHudGreen = "#00ff00";
constexpr const char* kBackground = "#081208";
// Pen style codes of oapiCreatePen.
constexpr int kPenNone = 0;
constexpr int kPenDashed = 2;
// The HUD font's ascent as a fraction of its size: SVG places text by its
// baseline, the sketchpad by its top.
constexpr double kAscent = 0.8;

std::string hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string escapeText(const std::string& text) {
  std::string out;
  // Bytes are taken as unsigned so that those from 0x80 up pass through unchanged; as negative
  // chars they would fall under the c < 0x20 test. A newline becomes \x0A, which keeps one text
  // operation on one output line.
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

// 0xBBGGRR as #rrggbb.
std::string penColour(unsigned long bgr) {
  // Red is the lowest byte: 0x0080FF gives red 255, green 128, blue 0.
  return svgColour(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                   static_cast<int>((bgr >> 16) & 0xFF));
}

std::string svgLineStyle(const HudOp& pen) {
  // A negative style stands for the default pen, drawn as a green line one unit wide. A selected
  // pen of width 0 or less is also drawn one unit wide, since SVG would not show a zero-width
  // stroke.
  if (pen.penStyle < 0) return std::string("stroke=\"") + kHudGreen + "\" stroke-width=\"1\"";
  std::string style = "stroke=\"" + penColour(pen.penColour) + "\" stroke-width=\"" +
                      std::to_string(pen.penWidth > 0 ? pen.penWidth : 1) + "\"";
  if (pen.penStyle == kPenDashed) style += " stroke-dasharray=\"6 4\"";
  return style;
}

}  // namespace

bool HudRecorder::Text(int x, int y, const char* str, int len) {
  if (!str) return false;
  HudOp op{};
  op.kind = HudOp::Text;
  op.x0 = x;
  op.y0 = y;
  // The length is a limit, not a promise: "ABC" with len 5 records three characters, because
  // strnlen stops at the NUL. A len of 0 or less records an empty text at that position.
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
  // The pen before this one goes back to the caller, who can select it again after drawing with
  // the new one. A null pen is recorded too, as an operation that keeps HudOp's initial pen
  // values.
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
        // The mask on the colour below limits it to six hex digits, so an entry reads like "pen 2
        // 1 0x00FF00".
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

std::string hudSvg(const std::vector<HudOp>& ops, const HUDPAINTSPEC& paint) {
  const std::string w = std::to_string(paint.W), h = std::to_string(paint.H);
  // Text rows lie half a marker apart; a font that size keeps them apart.
  const double fontSize = paint.Markersize > 1 ? paint.Markersize / 2.0 : 1.0;
  char fontAttributes[96];
  std::snprintf(fontAttributes, sizeof fontAttributes, "font-family=\"monospace\" font-size=\"%g\" fill=\"%s\"",
                fontSize, kHudGreen);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " +
         h + "\">\n";
  out += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + kBackground + "\"/>\n";
  out += std::string("<g ") + fontAttributes + " xml:space=\"preserve\">\n";
  HudOp pen{};  // the default pen until a module selects one
  pen.kind = HudOp::SetPen;
  for (const HudOp& op : ops) {
    char y[32];
    switch (op.kind) {
      case HudOp::Text:
        // Moves from the top of the text to its baseline: with a Markersize of 20 the font size is
        // 10, so text recorded at y 5 is placed at 5 + 0.8 * 10 = 13.
        std::snprintf(y, sizeof y, "%g", op.y0 + kAscent * fontSize);
        out += "<text x=\"" + std::to_string(op.x0) + "\" y=\"" + y + "\">" + xmlText(op.text) + "</text>\n";
        break;
      case HudOp::Line:
        // Lines drawn with the invisible pen are left out of the picture, though hudOpsText still
        // lists them.
        if (pen.penStyle == kPenNone) break;
        out += "<line x1=\"" + std::to_string(op.x0) + "\" y1=\"" + std::to_string(op.y0) + "\" x2=\"" +
               std::to_string(op.x1) + "\" y2=\"" + std::to_string(op.y1) + "\" " + svgLineStyle(pen) + "/>\n";
        break;
      case HudOp::SetPen: pen = op; break;
    }
  }
  out += "</g>\n</svg>\n";
  return out;
}

void drawRequestedHud(Simulation& sim) {
  OperatorServices& ops = sim.ops();
  if (ops.hudRequests.empty()) return;
  // The requests are taken out before the module draws, so one added during the callback stays
  // queued for a later call. The clear makes the moved-from vector certainly empty.
  const std::vector<std::string> files = std::move(ops.hudRequests);
  ops.hudRequests.clear();
  HudRecorder recorder;
  HostVessel* focus = sim.focus();
  // The module draws once however many files were asked for. Without a focus vessel or callbacks
  // the list stays empty, and the files are still written.
  if (focus && focus->callbacks) focus->callbacks->clbkDrawHUD(1, &ops.hud, &recorder);
  ops.lastHud = recorder.ops();
  for (const std::string& file : files)
    writeOutputFile(file, hasExtension(file, ".svg") ? hudSvg(ops.lastHud, ops.hud) : hudOpsText(ops.lastHud));
}

}  // namespace host
