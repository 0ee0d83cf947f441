// The keyboard commands both arms share, and how the modifier keys choose
// the table a key is looked up in.
//
// A key in the chosen table is consumed on press and on release, also when
// its action happens on only one of them; a key outside it is left to the
// host. Most keys only set command fields that the next pre-step reads.
//
// Letting go of a key that drives a motion ends that motion whatever
// modifiers are held then or were held at the press: the operator may press
// or release Shift, Alt or Control while the key is down, and the arm must
// not go on moving after every key is up. Such a release is consumed when it
// ended a motion, since the host never saw the press that started it.
//
// Vessel supplies keys (KeyCommands, arm_state.h), cycleArmSpeed(),
// openJointTargetsBox(), openControlDialog(), and what operator_commands.h
// needs.
#pragma once

#include "OrbiterAPI.h"
#include "operator_commands.h"
#include <windows.h>

namespace arm {

enum class KeyTable { Plain, Control, Alt, None };
// Whether an arm has a table of Alt keys of its own.
enum class AltKeyTable { Absent, Present };

// Either Control key: the Control table, whatever else is held. Otherwise
// either Alt key: the Alt table for an arm that has one, no table for an arm
// that has none. Otherwise either Shift key: no table. Otherwise the plain
// table.
KeyTable selectKeyTable(const char* kstate, AltKeyTable altTable);

// The joint code driven by number key 1 .. jointCount, or -1 for any other
// key.
int jointOfNumberKey(DWORD key, int jointCount);

// Up/Down (z), Left/Right (y) and Insert/Delete (x): a press sets the
// component to its sign, a release to 0 even while the opposite key is still
// held. Returns whether the key is one of the six.
bool consumeTranslationKey(DWORD key, bool down, VECTOR3& keyTrans);

// The release of a translation key under any modifiers: its component to 0
// when the component is still this key's sign. Returns whether it was.
bool stopTranslation(DWORD key, VECTOR3& keyTrans);

// The release of a joint or translation key, under any modifiers: its
// command to 0. Returns whether it ended a motion.
template <class Vessel>
bool stopSharedMotion(Vessel& vessel, DWORD key) {
  const int joint = jointOfNumberKey(key, static_cast<int>(vessel.keys.jointKeyCmd.size()));
  if (joint < 0) return stopTranslation(key, vessel.keys.keyTrans);
  const bool moving = vessel.keys.jointKeyCmd[joint] != 0;
  vessel.keys.jointKeyCmd[joint] = 0;
  return moving;
}

// Joint keys drive their joint positive while held; S steps the speed and G
// the grapple-point display on release; the translation keys.
template <class Vessel>
bool consumeSharedPlainKey(Vessel& vessel, DWORD key, bool down) {
  const int joint = jointOfNumberKey(key, static_cast<int>(vessel.keys.jointKeyCmd.size()));
  if (joint >= 0) {
    vessel.keys.jointKeyCmd[joint] = down ? 1 : 0;
    return true;
  }
  if (consumeTranslationKey(key, down, vessel.keys.keyTrans)) return true;
  switch (key) {
    case OAPI_KEY_S:
      if (!down) vessel.cycleArmSpeed();
      return true;
    case OAPI_KEY_G:
      if (!down) toggleGrapplePoints(vessel);
      return true;
    default:
      return false;
  }
}

// Joint keys drive their joint negative while held; I opens the
// joint-targets box and Space the control dialog on press; F switches the
// readouts' reference frame, G grapples or releases and L switches the LEE
// light on release.
template <class Vessel>
bool consumeSharedControlKey(Vessel& vessel, DWORD key, bool down) {
  const int joint = jointOfNumberKey(key, static_cast<int>(vessel.keys.jointKeyCmd.size()));
  if (joint >= 0) {
    vessel.keys.jointKeyCmd[joint] = down ? -1 : 0;
    return true;
  }
  switch (key) {
    case OAPI_KEY_I:
      if (down) vessel.openJointTargetsBox();
      return true;
    case OAPI_KEY_SPACE:
      if (down) vessel.openControlDialog();
      return true;
    case OAPI_KEY_F:
      if (!down) switchReferenceFrame(vessel);
      return true;
    case OAPI_KEY_G:
      if (!down) toggleGrapple(vessel);
      return true;
    case OAPI_KEY_L:
      if (!down) switchLeeLight(vessel);
      return true;
    default:
      return false;
  }
}

}  // namespace arm
