// The text block each arm draws on the head-up display, shared by both
// arms: the joint table (current, target, error), the end effector's
// position and attitude, the speeds and the reference frame. Each arm adds
// its LEE lines below.
//
// Lines are numbered from 1 at H/10, with spacings of half a marker size;
// text starts at W/3. Every line is formatted into one fixed buffer of
// HUD_LINE_SIZE characters: a longer line (only absurd typed targets make
// one) is cut there, far beyond the display's right edge.
#pragma once

#include <array>
#include <cstddef>

#include "DrawAPI.h"

namespace arm {

constexpr std::size_t HUD_LINE_SIZE = 256;

// y in pixels of text line `line` (1 at the top): lines 2 and 3 in integer
// pixels, the rest in marker sizes computed in floating point and truncated.
int hudTextLineY(const HUDPAINTSPEC& hps, int line);

class HudText {
 public:
  HudText(oapi::Sketchpad& skp, const HUDPAINTSPEC& hps) : skp_(skp), hps_(hps) {}

  // Formats one whole line and draws it.
  void print(int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

  // "%7.2f" for each of `values`, one blank apart, then four blanks and
  // `label`.
  template <std::size_t N>
  void printJointRow(int line, const std::array<double, N>& values, const char* label) {
    start();
    for (std::size_t joint = 0; joint < N; ++joint) append(joint == 0 ? "%7.2f" : " %7.2f", values[joint]);
    append("    %s", label);
    draw(line);
  }

 private:
  void start() { length_ = 0; }
  void append(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void draw(int line);

  oapi::Sketchpad& skp_;
  const HUDPAINTSPEC& hps_;
  std::array<char, HUD_LINE_SIZE> buffer_{};
  std::size_t length_ = 0;  // characters in buffer_, at most HUD_LINE_SIZE - 1
};

// Lines 1 to 9 from the vessel's jointAngle, jointTarget, eePosDisplay
// (inches), eeAttDisplay (degrees), armSpeed and refFrame; `jointHeader`
// names the joints above their columns.
template <class Vessel>
void printArmHudText(HudText& text, const Vessel& vessel, const char* jointHeader) {
  constexpr int count = decltype(vessel.pose.jointAngle)::count;
  std::array<double, count> angle{}, target{}, error{};
  for (int joint = 0; joint < count; ++joint) {
    angle[joint] = vessel.pose.jointAngle[joint];
    target[joint] = vessel.sets.jointTarget[joint];
    error[joint] = angle[joint] - target[joint];
  }
  text.print(1, "%s", jointHeader);
  text.printJointRow(2, angle, "(current)");
  text.printJointRow(3, target, "TGT");
  text.printJointRow(4, error, "ERR");
  text.print(5, "   X     Y     Z      Pitch   Yaw    Roll");
  text.print(6, "%+5.0f %+5.0f %+5.0f    %+5.1f  %+4.1f  %+5.1f", vessel.pose.eePosDisplay.x,
             vessel.pose.eePosDisplay.y, vessel.pose.eePosDisplay.z, vessel.pose.eeAttDisplay.x,
             vessel.pose.eeAttDisplay.y, vessel.pose.eeAttDisplay.z);
  text.print(7, "Rotation speed: %d deg/sec", static_cast<int>(vessel.settings.armSpeed));
  text.print(8, "Translation speed: %d ft/sec", static_cast<int>(vessel.settings.armSpeed));
  text.print(9, "%s", vessel.settings.refFrame == 0 ? "Using EE frame" : "Using shoulder frame");
}

}  // namespace arm
