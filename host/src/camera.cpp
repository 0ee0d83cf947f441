// The operator's camera: internal or external view, the cockpit direction,
// and whether grapple points are shown.
#include "OrbiterAPI.h"
#include "simulation.h"

bool oapiCameraInternal() { return host::Simulation::current().ops().internalView; }

// The host has no camera motion to blend, so a transition ends at once.
void oapiCameraSetCockpitDir(double polar, double azimuth, bool) {
  host::OperatorServices& ops = host::Simulation::current().ops();
  ops.cockpitPolar = polar;
  ops.cockpitAzimuth = azimuth;
}

void oapiSetShowGrapplePoints(bool show) { host::Simulation::current().ops().showGrapplePoints = show; }
