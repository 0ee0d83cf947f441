#include "input_thrusters.h"

namespace arm {
namespace {

// Group type of each input thruster, by thruster index.
constexpr std::array<THGROUP_TYPE, INPUT_THRUSTER_COUNT> INPUT_GROUP_TYPES{
    THGROUP_ATT_UP,      THGROUP_ATT_DOWN,     THGROUP_ATT_LEFT,     THGROUP_ATT_RIGHT,
    THGROUP_ATT_FORWARD, THGROUP_ATT_BACK,     THGROUP_ATT_PITCHUP,  THGROUP_ATT_PITCHDOWN,
    THGROUP_ATT_YAWLEFT, THGROUP_ATT_YAWRIGHT, THGROUP_ATT_BANKLEFT, THGROUP_ATT_BANKRIGHT};

// The thrusters carry input only: no thrust, and a specific impulse of 1 so
// that the host has a well-defined engine (vacuum and reference alike).
constexpr double INPUT_ISP = 1.0;
constexpr double INPUT_REFERENCE_PRESSURE = 101400.0;  // Pa

double levelDifference(const VESSEL& vessel, THGROUP_TYPE positive, THGROUP_TYPE negative) {
  return vessel.GetThrusterGroupLevel(positive) - vessel.GetThrusterGroupLevel(negative);
}

}  // namespace

InputThrusters addInputThrusters(const VESSEL& vessel) {
  InputThrusters input{};
  input.inputPropellant = vessel.CreatePropellantResource(1.0, 1.0, 1.0);
  for (THRUSTER_HANDLE& thruster : input.inputThruster) {
    thruster = vessel.CreateThruster(_V(0, 0, 0), _V(1, 0, 0), 0.0, input.inputPropellant, INPUT_ISP, INPUT_ISP,
                                     INPUT_REFERENCE_PRESSURE);
  }
  for (int i = 0; i < INPUT_THRUSTER_COUNT; ++i)
    vessel.CreateThrusterGroup(&input.inputThruster[i], 1, INPUT_GROUP_TYPES[i]);
  return input;
}

VECTOR3 thrusterTranslation(const VESSEL& vessel) {
  return _V(levelDifference(vessel, THGROUP_ATT_FORWARD, THGROUP_ATT_BACK),
            levelDifference(vessel, THGROUP_ATT_RIGHT, THGROUP_ATT_LEFT),
            levelDifference(vessel, THGROUP_ATT_DOWN, THGROUP_ATT_UP));
}

VECTOR3 thrusterRotation(const VESSEL& vessel) {
  return _V(levelDifference(vessel, THGROUP_ATT_PITCHUP, THGROUP_ATT_PITCHDOWN),
            levelDifference(vessel, THGROUP_ATT_YAWRIGHT, THGROUP_ATT_YAWLEFT),
            levelDifference(vessel, THGROUP_ATT_BANKRIGHT, THGROUP_ATT_BANKLEFT));
}

}  // namespace arm
