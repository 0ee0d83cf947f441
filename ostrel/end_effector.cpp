// The module arm's readouts of the end-effector pose.
#include "ee_readout.h"
#include "ostrel.h"

namespace ostrel {

// The attitude comes from the LEE's marks as the joints stand: d is the
// tip's pointing direction and u its down marker, in mesh components. Their
// components arranged as (z, -x, y) are the matrix's first and third
// columns, the second completes the right-handed set; at the straight pose
// it is the half turn about x.
void Ostrel::refreshReadouts() {
  const arm::LeeMarks marks = wristMarks();
  const VECTOR3 d = marks.direction();
  const VECTOR3 u = marks.rotation();
  const VECTOR3 first{{d.z, -d.x, d.y}};
  const VECTOR3 third{{u.z, -u.x, u.y}};
  const VECTOR3 second = crossp(third, first);
  const MATRIX3 attitude{{first.x, second.x, third.x, first.y, second.y, third.y, first.z, second.z, third.z}};
  const arm::EeReadout readout = arm::eeReadout(attitude, pose.eePos, settings.refFrame);
  pose.eePosDisplay = readout.positionInches;
  pose.eeAttDisplay = readout.attitudeDegrees;
}

}  // namespace ostrel
