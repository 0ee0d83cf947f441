/*
 * Converts the end-effector pose to the operator's units, turning the position by the attitude
 * matrix only in the EE frame.
 */
#include "ee_readout.h"

#include "frame_math.h"
#include "reference_frame.h"

namespace arm {

EeReadout eeReadout(const MATRIX3& attitude, const VECTOR3& eePos, int refFrame) {
  const VECTOR3 inches = metresToInches(eePos);
  return {refFrame == EE_FRAME ? mul(attitude, inches) : inches, pitchYawRoll(attitude) * DEG};
}

}  // namespace arm
