// Operator input through the host's attitude controls.
//
// An arm has no engines, but the host's attitude controls (keyboard and
// joystick) set the levels of thruster groups. Each arm therefore creates
// twelve zero-thrust thrusters, one per attitude group, and reads the group
// levels as arm commands; with no thrust they push nothing.
#pragma once

#include <array>

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

constexpr int INPUT_THRUSTER_COUNT = 12;

// Made once as the vessel is made; the host sets the groups' levels.
struct InputThrusters {
  std::array<THRUSTER_HANDLE, INPUT_THRUSTER_COUNT> inputThruster{};
  PROPELLANT_HANDLE inputPropellant = nullptr;  // feeds them; the host wants one
};

// Creates the propellant, the twelve thrusters and one group per thruster:
// translate up, down, left, right, forward, back, then pitch up, pitch down,
// yaw left, yaw right, bank left, bank right.
InputThrusters addInputThrusters(const VESSEL& vessel);

// The operator's translation command from the linear groups, each component
// -1 to 1: x forward minus back, y right minus left, z down minus up.
VECTOR3 thrusterTranslation(const VESSEL& vessel);

// The operator's rotation command from the rotation groups, each component
// -1 to 1: x pitch up minus pitch down, y yaw right minus yaw left, z bank
// right minus bank left.
VECTOR3 thrusterRotation(const VESSEL& vessel);

}  // namespace arm
