#include "attitude_keys.h"

namespace host {
namespace {

constexpr unsigned char kKeyHeld = 0x80;
constexpr int kNoGroup = -1;
constexpr int kAttitudeOff = 0, kRotational = 1, kLinear = 2;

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

bool controlHeld(const char* keyState) {
  return (static_cast<unsigned char>(keyState[OAPI_KEY_LCONTROL]) & kKeyHeld) ||
         (static_cast<unsigned char>(keyState[OAPI_KEY_RCONTROL]) & kKeyHeld);
}

// '/' toggles between rotational and linear; Ctrl + '/' switches off.
void toggleAttitudeMode(HostVessel& vessel, const char* keyState) {
  if (controlHeld(keyState))
    vessel.setAttitudeMode(kAttitudeOff);
  else
    vessel.setAttitudeMode(vessel.attitudeMode == kRotational ? kLinear : kRotational);
}

// A key held fires its group of the current mode; letting go stops
// whichever of its groups it started, whatever the mode is by then.
void driveThrusters(HostVessel& vessel, const AttitudeKey& binding, bool down) {
  if (!down) {
    for (int group : {binding.rotational, binding.linear})
      if (group != kNoGroup) vessel.operatorLevels[group] = 0;
    return;
  }
  const int group = vessel.attitudeMode == kRotational ? binding.rotational
                    : vessel.attitudeMode == kLinear   ? binding.linear
                                                       : kNoGroup;
  if (group != kNoGroup) vessel.operatorLevels[group] = 1;
}

}  // namespace

bool applyAttitudeKey(HostVessel& vessel, int key, bool down, const char* keyState) {
  if (key == OAPI_KEY_DIVIDE) {
    if (down) toggleAttitudeMode(vessel, keyState);
    return true;
  }
  for (const AttitudeKey& binding : kAttitudeKeys) {
    if (binding.key != key) continue;
    driveThrusters(vessel, binding, down);
    return true;
  }
  return false;
}

}  // namespace host
