// The operator's camera: internal or external view, the cockpit direction,
// and whether grapple points are shown.
#include <cmath>

#include "OrbiterAPI.h"
#include "camera_eye.h"
#include "simulation.h"

bool oapiCameraInternal() { return host::Simulation::current().ops().internalView; }

// The host has no camera motion to blend, so a transition ends at once.
void oapiCameraSetCockpitDir(double polar, double azimuth, bool) {
  host::OperatorServices& ops = host::Simulation::current().ops();
  ops.cockpitPolar = polar;
  ops.cockpitAzimuth = azimuth;
}

void oapiSetShowGrapplePoints(bool show) { host::Simulation::current().ops().showGrapplePoints = show; }

namespace host {

Eye cameraEye(const HostVessel& vessel) {
  Eye eye;
  eye.perspective = true;
  eye.position = vessel.toGlobal(vessel.camera.offset);
  eye.forward = unit(mul(vessel.R, vessel.camera.direction));
  VECTOR3 up = mul(vessel.R, _V(0, 1, 0));
  if (length(crossp(up, eye.forward)) < 1e-6) up = mul(vessel.R, _V(0, 0, -1));
  const VECTOR3 right = unit(crossp(up, eye.forward));
  up = crossp(eye.forward, right);
  const double tilt = vessel.camera.tilt;
  eye.right = right * std::cos(tilt) + up * std::sin(tilt);
  eye.up = up * std::cos(tilt) - right * std::sin(tilt);
  return eye;
}

}  // namespace host
