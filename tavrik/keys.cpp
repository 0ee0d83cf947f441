// The station arm's keyboard commands: the tables both arms share, plus the
// boom fold, the base switch, the choice of camera and the Alt keys that turn
// the boom cameras.
#include <cmath>
#include <cstddef>

#include "key_commands.h"
#include "lee_system.h"
#include "operator_interface.h"
#include "tavrik.h"

using namespace tavrik;

namespace {

// The booms fold only with the arm folded back on itself: EP at +-180 deg to
// within this many degrees.
constexpr double FOLD_ELBOW_TOLERANCE = 0.1;

bool elbowAllowsFold(double elbow) {
  return std::fabs(elbow - 180.0) <= FOLD_ELBOW_TOLERANCE || std::fabs(elbow + 180.0) <= FOLD_ELBOW_TOLERANCE;
}

// Open or opening booms start closing when the elbow allows it; booms in any
// other state start opening.
void toggleFold(Tavrik& arm) {
  AnimState& fold = arm.foldState;
  if (fold.action == AnimState::OPEN || fold.action == AnimState::OPENING) {
    if (elbowAllowsFold(arm.jointAngle[EP])) fold.action = AnimState::CLOSING;
  } else {
    fold.action = AnimState::OPENING;
  }
}

// The post-step places the camera; its name shows for a while.
void changeCamera(Tavrik& arm, int camera) {
  arm.activeCamera = camera;
  arm.cameraDirty = true;
  if (camera >= 0 && camera < static_cast<int>(CAMERA_NAMES.size()))
    oapiAnnotationSetText(arm.cameraNote, CAMERA_NAMES[static_cast<std::size_t>(camera)]);
  arm.cameraNoteTimer = CAMERA_NAME_SECONDS;
}

int nextCamera(int camera) { return camera >= BOOM_B_CAMERA ? LEE_CAMERA : camera + 1; }
int previousCamera(int camera) { return camera <= LEE_CAMERA ? BOOM_B_CAMERA : camera - 1; }

bool consumeStationPlainKey(Tavrik& arm, DWORD key, bool down) {
  if (key != OAPI_KEY_K) return false;
  if (!down) toggleFold(arm);
  return true;
}

bool consumeStationControlKey(Tavrik& arm, DWORD key, bool down) {
  switch (key) {
    case OAPI_KEY_A:
      // The switch itself decides whether it can happen.
      if (!down) arm.switchBase();
      return true;
    case OAPI_KEY_UP:
      if (!down) changeCamera(arm, nextCamera(arm.activeCamera));
      return true;
    case OAPI_KEY_DOWN:
      if (!down) changeCamera(arm, previousCamera(arm.activeCamera));
      return true;
    default:
      return false;
  }
}

// Only a boom camera turns: with the LEE camera no Alt key is consumed.
bool consumeBoomCameraKey(Tavrik& arm, DWORD key, bool down) {
  if (arm.activeCamera != BOOM_A_CAMERA && arm.activeCamera != BOOM_B_CAMERA) return false;
  switch (key) {
    case OAPI_KEY_UP:
      arm.boomCamKey[BOOM_CAMERA_TILT_UP] = down;
      return true;
    case OAPI_KEY_DOWN:
      arm.boomCamKey[BOOM_CAMERA_TILT_DOWN] = down;
      return true;
    case OAPI_KEY_LEFT:
      arm.boomCamKey[BOOM_CAMERA_PAN_LEFT] = down;
      return true;
    case OAPI_KEY_RIGHT:
      arm.boomCamKey[BOOM_CAMERA_PAN_RIGHT] = down;
      return true;
    default:
      return false;
  }
}

}  // namespace

int Tavrik::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
  bool consumed = false;
  switch (arm::selectKeyTable(kstate, HAS_ALT_KEY_TABLE)) {
    case arm::KeyTable::Plain:
      consumed = arm::consumeSharedPlainKey(*this, key, down) || consumeStationPlainKey(*this, key, down);
      break;
    case arm::KeyTable::Control:
      consumed = arm::consumeSharedControlKey(*this, key, down) || consumeStationControlKey(*this, key, down);
      break;
    case arm::KeyTable::Alt:
      consumed = consumeBoomCameraKey(*this, key, down);
      break;
    case arm::KeyTable::None:
      break;
  }
  return consumed ? 1 : 0;
}
