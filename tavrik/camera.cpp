// The station arm's cameras: the LEE camera at the operating LEE and the two
// pan-and-tilt boom cameras, one of which is the host's internal view.
#include <algorithm>
#include <array>
#include <optional>

#include "camera_view.h"
#include "operator_interface.h"
#include "tavrik.h"

namespace tavrik {

namespace {

constexpr double BOOM_CAMERA_RATE = 6.0;  // degrees per second of simulation time
constexpr double PAN_LIMIT = 175.0;       // degrees either way
constexpr double TILT_DOWN_LIMIT = -92.0;
constexpr double TILT_UP_LIMIT = 90.0;

// LEE1's camera is fixed to the mesh, looking out of the LEE1 end unrolled.
const arm::CameraView LEE1_CAMERA_VIEW{LEE1_CAM_POS, {{0, 0, -1}}, 0};

// From a boom camera's points: position, position + view direction,
// position + up.
arm::CameraView viewOfPoints(const std::array<VECTOR3, 3>& points) {
  return arm::cameraViewAlong(points[0], points[1] - points[0], points[2] - points[0]);
}

std::optional<arm::CameraView> chosenView(const Tavrik& vessel) {
  switch (vessel.cameras.activeCamera) {
    case LEE_CAMERA: {
      if (vessel.activeLee != 1) return LEE1_CAMERA_VIEW;
      const arm::LeeMarks lee2 = vessel.wristMarks();
      return arm::cameraViewAlong(lee2.camera, lee2.direction(), lee2.rotation());
    }
    case BOOM_A_CAMERA:
    case BOOM_B_CAMERA:
      return viewOfPoints(vessel.boomCamPoints(vessel.cameras.activeCamera));
    default:
      return std::nullopt;
  }
}

// The first key of each pair wins when both are held; an angle no key moves
// keeps its value.
void turnAngle(double& angle, bool decrease, bool increase, double turn, double low, double high) {
  if (decrease)
    angle = std::clamp(angle - turn, low, high);
  else if (increase)
    angle = std::clamp(angle + turn, low, high);
}

}  // namespace

void Tavrik::placeCamera() {
  if (arm::placeInternalCamera(*this, mesh.armMeshIndex, chosenView(*this))) pose.cameraDirty = false;
}

const char* Tavrik::cameraName() const {
  return cameras.activeCamera >= 0 && cameras.activeCamera < static_cast<int>(CAMERA_NAMES.size())
             ? CAMERA_NAMES[static_cast<std::size_t>(cameras.activeCamera)]
             : "";
}

void Tavrik::turnBoomCamera(double step) {
  if (std::none_of(cameras.boomCamKey.begin(), cameras.boomCamKey.end(), [](bool held) { return held; })) return;
  const double turn = BOOM_CAMERA_RATE * step;
  if (cameras.activeCamera == BOOM_A_CAMERA || cameras.activeCamera == BOOM_B_CAMERA) {
    const bool boomA = cameras.activeCamera == BOOM_A_CAMERA;
    double& pan = cameras.boomCamAngle[boomA ? BOOM_A_PAN : BOOM_B_PAN];
    double& tilt = cameras.boomCamAngle[boomA ? BOOM_A_TILT : BOOM_B_TILT];
    turnAngle(pan, cameras.boomCamKey[BOOM_CAMERA_PAN_LEFT], cameras.boomCamKey[BOOM_CAMERA_PAN_RIGHT], turn,
              -PAN_LIMIT, PAN_LIMIT);
    turnAngle(tilt, cameras.boomCamKey[BOOM_CAMERA_TILT_DOWN], cameras.boomCamKey[BOOM_CAMERA_TILT_UP], turn,
              TILT_DOWN_LIMIT, TILT_UP_LIMIT);
  }
  applyCameraAnimations();
  pose.cameraDirty = true;
}

}  // namespace tavrik
