// The end-effector readouts the operator sees: position in inches, attitude
// in degrees.
#pragma once

#include "OrbiterAPI.h"

namespace arm {

struct EeReadout {
  VECTOR3 positionInches;   // eePos, along the reference frame's axes
  VECTOR3 attitudeDegrees;  // pitch, yaw, roll
};

// `attitude` is the arm's end-effector attitude matrix, built from its LEE's
// marks as the joints stand; `eePos` is in metres in the shoulder frame. The
// position is read along the shoulder axes, or in the EE frame (refFrame 0)
// turned by `attitude`; the attitude is pitchYawRoll of `attitude`.
EeReadout eeReadout(const MATRIX3& attitude, const VECTOR3& eePos, int refFrame);

}  // namespace arm
