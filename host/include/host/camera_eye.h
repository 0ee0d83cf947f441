// Where the scene is seen from: the external view's eye, or a vessel's
// camera as its module set it.
#pragma once

#include "host_vessel.h"

namespace host {

// A global position, the global directions of the screen's axes and of the
// view, and whether near things look larger.
struct Eye {
  VECTOR3 position{{0, 0, 0}}, right, up, forward;
  bool perspective = false;
};

// The camera as the vessel's module set it: its offset and direction in the
// vessel's frame, the vessel's up kept up (unless the camera looks along
// it), then turned by the tilt about the direction.
Eye cameraEye(const HostVessel& vessel);

}  // namespace host
