// Joint-mode driving of the station arm.
#include "joint_drive.h"

#include "tavrik.h"

void Tavrik::cycleArmSpeed() {
  armSpeed = arm::nextArmSpeed(armSpeed);
  speedTextDirty = true;
}

void Tavrik::driveJointsFromKeys(double step) {
  const auto move = [this](int joint, double angle) { setJoint(joint, angle); };
  if (arm::driveJointsFromKeys(jointKeyCmd, jointAngle, armSpeed, step, move)) jointsMoved = true;
}

// Called by the dialog between frames, so it moves joints whatever gates the
// pre-step: with the booms folded and with both LEEs on the station.
void Tavrik::driveJointFromButton(int joint, int direction, double elapsed) {
  const auto move = [this](int movedJoint, double angle) { setJoint(movedJoint, angle); };
  arm::driveJointFromButton(jointAngle, joint, direction, armSpeed, elapsed, move);
  jointsMoved = true;
}
