/*
 * Flattens the arm's figures into one blank-separated line. Joint and LEE lists are led by their
 * counts; the targets have none of their own, so they must match the angles in number.
 */
#include "telemetry_line.h"

#include <cstdio>

namespace arm {
namespace {

// Ten significant digits keep far more than any readout shows.
void appendNumber(std::string& line, double value) {
  // The longest text, such as -1.234567891e-308, is 17 characters; a leading blank and the
  // terminator still fit.
  char text[32];
  std::snprintf(text, sizeof text, line.empty() ? "%.10g" : " %.10g", value);
  line += text;
}

}  // namespace

std::string telemetryLine(const TelemetryFigures& figures) {
  std::string line;
  appendNumber(line, static_cast<double>(figures.jointAngles.size()));
  for (double angle : figures.jointAngles) appendNumber(line, angle);
  for (double target : figures.jointTargets) appendNumber(line, target);
  for (const VECTOR3* v : {&figures.eePosition, &figures.eeAttitude})
    for (double value : v->data) appendNumber(line, value);
  appendNumber(line, figures.referenceFrame);
  appendNumber(line, static_cast<double>(figures.lees.size()));
  for (LeeHold hold : figures.lees) appendNumber(line, static_cast<int>(hold));
  return line;
}

}  // namespace arm
