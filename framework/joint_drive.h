// Joint-mode driving by hand, shared by both arms: the speed setting, the
// joint keys and the dialog's joint buttons.
//
// Angles are in degrees and rates in degrees per second of simulation time,
// so that joints turn faster under time acceleration and not at all during a
// pause. Every move goes through the arm's setJoint(joint, angle), which
// refuses angles beyond its limits: a refused move leaves the joint at its
// last accepted angle, possibly short of the limit by up to one increment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace arm {

// The speed settings in the order the speed control steps through them.
constexpr std::array<std::uint16_t, 4> ARM_SPEEDS{1, 2, 5, 10};

// The setting after armSpeed: 1, 2, 5, 10, then 1 again; any other value
// restarts at 1.
constexpr std::uint16_t nextArmSpeed(std::uint16_t armSpeed) {
  for (std::size_t i = 0; i + 1 < ARM_SPEEDS.size(); ++i)
    if (ARM_SPEEDS[i] == armSpeed) return ARM_SPEEDS[i + 1];
  return ARM_SPEEDS[0];
}

// Turns every joint whose key is held (keyCmd +1, or -1 with Ctrl) by
// armSpeed x step degrees in that sense; several joints may move in one step.
// Returns whether any key was held: the arm's pose must then be recomputed,
// whatever setJoint accepted.
template <class Angles, std::size_t N, class SetJoint>
bool driveJointsFromKeys(const std::array<std::int16_t, N>& keyCmd, const Angles& angles, std::uint16_t armSpeed,
                         double step, SetJoint&& setJoint) {
  bool commanded = false;
  for (std::size_t joint = 0; joint < N; ++joint) {
    if (keyCmd[joint] == 0) continue;
    setJoint(static_cast<int>(joint), angles[static_cast<int>(joint)] + armSpeed * step * keyCmd[joint]);
    commanded = true;
  }
  return commanded;
}

// A dialog joint button held over one timer tick: turns the joint by
// direction (+1 or -1) x elapsed x armSpeed degrees, elapsed being the
// simulation time since the previous tick.
template <class Angles, class SetJoint>
void driveJointFromButton(const Angles& angles, int joint, int direction, std::uint16_t armSpeed, double elapsed,
                          SetJoint&& setJoint) {
  setJoint(joint, angles[joint] + direction * (elapsed * armSpeed));
}

}  // namespace arm
