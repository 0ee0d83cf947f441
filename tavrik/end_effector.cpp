// The station arm's readouts of the end-effector pose.
#include "ee_readout.h"
#include "tavrik.h"

namespace tavrik {

// The attitude comes from LEE2's marks as the joints stand: d is the tip's
// pointing direction, u its up marker (which points along -eeUp) and c = d x
// u, all in vessel components. The rows re-express them along the shoulder
// axes, so that the matrix's columns are the EE frame's axes eeDir, eeUp x
// eeDir and eeUp.
void Tavrik::refreshReadouts() {
  const arm::LeeMarks lee2 = wristMarks();
  const VECTOR3 d = lee2.direction();
  const VECTOR3 u = lee2.rotation();
  const VECTOR3 c = crossp(d, u);
  const MATRIX3 attitude{{d.z, -c.z, -u.z, d.x, -c.x, -u.x, -d.y, c.y, u.y}};
  const arm::EeReadout readout = arm::eeReadout(attitude, pose.eePos, settings.refFrame);
  pose.eePosDisplay = readout.positionInches;
  pose.eeAttDisplay = readout.attitudeDegrees;
  // Seen from LEE2 as the base the yaw sense is reversed.
  if (activeLee == 0) pose.eeAttDisplay.y = -pose.eeAttDisplay.y;
}

}  // namespace tavrik
