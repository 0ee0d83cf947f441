// The spot light each latching end effector carries.
#pragma once

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

// Adds an LEE spot light at `position` shining along `direction` (vessel
// frame): 20 m range, a 52 deg umbra inside a 62.4 deg penumbra, a slightly
// blue white. The host owns the light.
LightEmitter* addLeeLight(const VESSEL& vessel, const VECTOR3& position, const VECTOR3& direction);

}  // namespace arm
