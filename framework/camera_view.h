// Putting the host's internal camera at one of an arm's cameras.
#pragma once

#include <optional>

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

// A camera in the mesh frame: where it sits, where it looks, and the roll
// (radians) that brings the view's up to the camera's own.
struct CameraView {
  VECTOR3 position;
  VECTOR3 direction;
  double tilt;
};

// The view of a camera looking along `direction` with its up along `up`.
CameraView cameraViewAlong(const VECTOR3& position, const VECTOR3& direction, const VECTOR3& up);

// Puts the internal camera at `view`, shifted with the arm mesh
// `armMeshIndex`, looking straight along it (without a view, where it was);
// the operator cannot turn it by hand. Does nothing and returns false while
// the view is external: the placement must then wait until it turns
// internal.
bool placeInternalCamera(const VESSEL& vessel, UINT armMeshIndex, const std::optional<CameraView>& view);

}  // namespace arm
