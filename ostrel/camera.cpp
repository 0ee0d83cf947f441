// The module arm's one camera, at its LEE, as the host's internal view.
#include "camera_view.h"
#include "ostrel.h"

// The view looks along the tip's pointing marker; its up is the negated down
// marker.
void Ostrel::placeCamera() {
  const arm::CameraView view =
      arm::cameraViewAlong(wristPoints[3], wristPoints[1] - wristPoints[0], wristPoints[0] - wristPoints[2]);
  if (arm::placeInternalCamera(*this, armMeshIndex, view)) cameraDirty = false;
}
