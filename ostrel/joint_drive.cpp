// Joint-mode driving of the module arm.
#include "joint_drive.h"

#include "ostrel.h"

void Ostrel::cycleArmSpeed() {
  armSpeed = arm::nextArmSpeed(armSpeed);
  speedTextDirty = true;
}

// The shared code does the stepping and writes each angle back through setJoint. A frame without
// movement leaves jointsMoved as it was.
void Ostrel::driveJointsFromKeys(double step) {
  const auto move = [this](int joint, double angle) { setJoint(joint, angle); };
  if (arm::driveJointsFromKeys(jointKeyCmd, jointAngle, armSpeed, step, move)) jointsMoved = true;
}

void Ostrel::driveJointFromButton(int joint, int direction, double elapsed) {
  const auto move = [this](int movedJoint, double angle) { setJoint(movedJoint, angle); };
  arm::driveJointFromButton(jointAngle, joint, direction, armSpeed, elapsed, move);
  // Raised on every call, whether or not setJoint took the angle.
  jointsMoved = true;
}
