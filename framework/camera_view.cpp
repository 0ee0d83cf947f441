#include "camera_view.h"

#include "frame_math.h"
#include "OrbiterAPI.h"

namespace arm {

CameraView cameraViewAlong(const VECTOR3& position, const VECTOR3& direction, const VECTOR3& up) {
  // tiltAngle moves a view straight up or down slightly off the vertical,
  // where the roll is defined; the camera looks along the moved direction.
  VECTOR3 view = direction;
  const double tilt = tiltAngle(view, up);
  return {position, view, tilt};
}

bool placeInternalCamera(const VESSEL& vessel, UINT armMeshIndex, const std::optional<CameraView>& view) {
  if (!oapiCameraInternal()) return false;
  if (view) {
    VECTOR3 meshOffset{{0, 0, 0}};
    vessel.GetMeshOffset(armMeshIndex, meshOffset);
    vessel.SetCameraOffset(view->position + meshOffset);
    vessel.SetCameraDefaultDirection(view->direction, view->tilt);
  }
  oapiCameraSetCockpitDir(0, 0, false);
  vessel.SetCameraRotationRange(0, 0, 0, 0);
  return true;
}

}  // namespace arm
