// The module arm's one camera, at its LEE, as the host's internal view.
#include "camera_view.h"
#include "operator_interface.h"
#include "ostrel.h"

namespace ostrel {

// The view looks along the tip's pointing marker; its up is the negated down
// marker.
void Ostrel::placeCamera() {
  const arm::LeeMarks marks = wristMarks();
  const arm::CameraView view = arm::cameraViewAlong(marks.camera, marks.direction(), marks.tip - marks.reference);
  if (arm::placeInternalCamera(*this, mesh.armMeshIndex, view)) pose.cameraDirty = false;
}

const char* Ostrel::cameraName() const { return CAMERA_NAME; }

}  // namespace ostrel
