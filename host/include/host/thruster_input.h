// The operator's attitude controls reaching a vessel's thruster groups.
#pragma once

#include "host_vessel.h"

namespace host {

// Sets the vessel's thruster group levels from the operator's input, as the
// simulator does once per step after the pre-steps: a level reaches a group
// the vessel has, the rotation groups in rotational mode (1) and the linear
// groups in linear mode (2) only; every other group stands at 0.
void setThrusterLevelsFromInput(HostVessel& vessel);

bool hasThrusterGroup(const HostVessel& vessel, int type);

}  // namespace host
