#include "attitude_keys.h"

#include "key_modifiers.h"

namespace host {
namespace {

constexpr int kNoGroup = -1;
constexpr int kAttitudeOff = 0, kRotational = 1, kLinear = 2;
// Ctrl with a keypad key fires its group at low power.
constexpr double kFullLevel = 1.0, kLowPowerLevel = 0.1;

// Each keypad key's thruster group in rotational and in linear mode.
struct AttitudeKey {
  int key;
  int rotational;
  int linear;
};

constexpr AttitudeKey kAttitudeKeys[] = {
    {OAPI_KEY_NUMPAD2, THGROUP_ATT_PITCHUP, THGROUP_ATT_UP},
    {OAPI_KEY_NUMPAD8, THGROUP_ATT_PITCHDOWN, THGROUP_ATT_DOWN},
    {OAPI_KEY_NUMPAD1, THGROUP_ATT_YAWLEFT, THGROUP_ATT_LEFT},
    {OAPI_KEY_NUMPAD3, THGROUP_ATT_YAWRIGHT, THGROUP_ATT_RIGHT},
    {OAPI_KEY_NUMPAD4, THGROUP_ATT_BANKLEFT, kNoGroup},
    {OAPI_KEY_NUMPAD6, THGROUP_ATT_BANKRIGHT, THGROUP_ATT_FORWARD},
    {OAPI_KEY_NUMPAD9, kNoGroup, THGROUP_ATT_BACK},
};

// '/' switches between rotational and linear while the mode is on; Ctrl +
// '/' switches between off and rotational.
void switchAttitudeMode(HostVessel& vessel, KeyModifiers modifiers) {
  if (modifiers.control)
    vessel.setAttitudeMode(vessel.attitudeMode == kAttitudeOff ? kRotational : kAttitudeOff);
  else if (vessel.attitudeMode != kAttitudeOff)
    vessel.setAttitudeMode(vessel.attitudeMode == kRotational ? kLinear : kRotational);
}

// A key held fires its group of the current mode.
void fireThrusters(HostVessel& vessel, const AttitudeKey& binding, double level) {
  const int group = vessel.attitudeMode == kRotational ? binding.rotational
                    : vessel.attitudeMode == kLinear   ? binding.linear
                                                       : kNoGroup;
  if (group != kNoGroup) vessel.operatorLevels[group] = level;
}

// Letting go stops whichever of its groups the key started, whatever the
// mode and the modifiers are by then.
void stopThrusters(HostVessel& vessel, const AttitudeKey& binding) {
  for (int group : {binding.rotational, binding.linear})
    if (group != kNoGroup) vessel.operatorLevels[group] = 0;
}

}  // namespace

bool applyAttitudeKey(HostVessel& vessel, int key, bool down, const char* keyState) {
  // The simulator binds the keypad alone and with Ctrl; with Alt or Shift a
  // keypad key is bound to nothing.
  const KeyModifiers modifiers = heldModifiers(keyState);
  const bool bound = !modifiers.alt && !modifiers.shift;
  if (key == OAPI_KEY_DIVIDE) {
    if (down && bound) switchAttitudeMode(vessel, modifiers);
    return true;
  }
  for (const AttitudeKey& binding : kAttitudeKeys) {
    if (binding.key != key) continue;
    if (!down)
      stopThrusters(vessel, binding);
    else if (bound)
      fireThrusters(vessel, binding, modifiers.control ? kLowPowerLevel : kFullLevel);
    return true;
  }
  return false;
}

}  // namespace host
