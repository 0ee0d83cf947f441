// The station arm's keyboard commands: the tables both arms share, plus the
// boom fold, the base switch, the choice of camera and the Alt keys that turn
// the boom cameras.
#include <cmath>
#include <cstddef>

#include "key_commands.h"
#include "lee_system.h"
#include "operator_interface.h"
#include "tavrik.h"
#include "writable_copy.h"

namespace tavrik {

namespace {

// The booms fold only with the arm folded back on itself: EP at +-180 deg to
// within this many degrees.
constexpr double FOLD_ELBOW_TOLERANCE = 0.1;

bool elbowAllowsFold(double elbow) {
  return std::fabs(elbow - 180.0) <= FOLD_ELBOW_TOLERANCE || std::fabs(elbow + 180.0) <= FOLD_ELBOW_TOLERANCE;
}

// Open or opening booms start closing when the elbow allows it; booms in any
// other state start opening.
void toggleFold(Tavrik& vessel) {
  AnimState& fold = vessel.fold.foldState;
  if (fold.action == AnimState::OPEN || fold.action == AnimState::OPENING) {
    if (elbowAllowsFold(vessel.pose.jointAngle[EP])) fold.action = AnimState::CLOSING;
  } else {
    fold.action = AnimState::OPENING;
  }
}

// The post-step places the camera; its name shows for a while.
void changeCamera(Tavrik& vessel, int camera) {
  vessel.cameras.activeCamera = camera;
  vessel.pose.cameraDirty = true;
  if (camera >= 0 && camera < static_cast<int>(CAMERA_NAMES.size()))
    oapiAnnotationSetText(vessel.cameras.cameraNote, arm::WritableCopy(CAMERA_NAMES[static_cast<std::size_t>(camera)]));
  vessel.cameras.cameraNoteTimer = CAMERA_NAME_SECONDS;
}

int nextCamera(int camera) { return camera >= BOOM_B_CAMERA ? LEE_CAMERA : camera + 1; }
int previousCamera(int camera) { return camera <= LEE_CAMERA ? BOOM_B_CAMERA : camera - 1; }

bool consumeStationPlainKey(Tavrik& vessel, DWORD key, bool down) {
  if (key != OAPI_KEY_K) return false;
  if (!down) toggleFold(vessel);
  return true;
}

bool consumeStationControlKey(Tavrik& vessel, DWORD key, bool down) {
  switch (key) {
    case OAPI_KEY_A:
      // The switch itself decides whether it can happen.
      if (!down) vessel.switchBase();
      return true;
    case OAPI_KEY_UP:
      if (!down) changeCamera(vessel, nextCamera(vessel.cameras.activeCamera));
      return true;
    case OAPI_KEY_DOWN:
      if (!down) changeCamera(vessel, previousCamera(vessel.cameras.activeCamera));
      return true;
    default:
      return false;
  }
}

// The boomCamKey slot a cursor key holds, or -1 for any other key.
int boomCameraSlotOfKey(DWORD key) {
  switch (key) {
    case OAPI_KEY_UP: return BOOM_CAMERA_TILT_UP;
    case OAPI_KEY_DOWN: return BOOM_CAMERA_TILT_DOWN;
    case OAPI_KEY_LEFT: return BOOM_CAMERA_PAN_LEFT;
    case OAPI_KEY_RIGHT: return BOOM_CAMERA_PAN_RIGHT;
    default: return -1;
  }
}

// Only a boom camera turns: with the LEE camera no Alt key is consumed.
bool consumeBoomCameraKey(Tavrik& vessel, DWORD key, bool down) {
  if (vessel.cameras.activeCamera != BOOM_A_CAMERA && vessel.cameras.activeCamera != BOOM_B_CAMERA) return false;
  const int slot = boomCameraSlotOfKey(key);
  if (slot < 0) return false;
  vessel.cameras.boomCamKey[static_cast<std::size_t>(slot)] = down;
  return true;
}

// The release of a cursor key, under any modifiers and with any camera: its
// boom camera turn ends. Returns whether one was turning.
bool stopBoomCameraTurn(Tavrik& vessel, DWORD key) {
  const int slot = boomCameraSlotOfKey(key);
  if (slot < 0) return false;
  const bool turning = vessel.cameras.boomCamKey[static_cast<std::size_t>(slot)];
  vessel.cameras.boomCamKey[static_cast<std::size_t>(slot)] = false;
  return turning;
}

}  // namespace

int Tavrik::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
  // Both stops run: a cursor key may have been steering the end effector and,
  // under Alt before, a boom camera.
  bool consumed = false;
  if (!down) {
    const bool sharedStopped = arm::stopSharedMotion(*this, key);
    const bool cameraStopped = stopBoomCameraTurn(*this, key);
    consumed = sharedStopped || cameraStopped;
  }
  switch (arm::selectKeyTable(kstate, ALT_KEY_TABLE)) {
    case arm::KeyTable::Plain:
      consumed |= arm::consumeSharedPlainKey(*this, key, down) || consumeStationPlainKey(*this, key, down);
      break;
    case arm::KeyTable::Control:
      consumed |= arm::consumeSharedControlKey(*this, key, down) || consumeStationControlKey(*this, key, down);
      break;
    case arm::KeyTable::Alt:
      consumed |= consumeBoomCameraKey(*this, key, down);
      break;
    case arm::KeyTable::None:
      break;
  }
  return consumed ? 1 : 0;
}

}  // namespace tavrik
