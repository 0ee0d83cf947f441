// End-effector (Cartesian) driving, shared by both arms: each pre-step turns
// the operator's inputs into a small displacement of the end-effector pose,
// and the arm's inverse-kinematics step turns the displaced pose into joint
// angles. Poses are in the shoulder frame (see frame_math.h).
//
// Each step starts from the pose forward kinematics last produced, not from
// the previous target, so a step the solver refuses is simply lost.
#pragma once

#include "ik_step.h"
#include "input_thrusters.h"
#include "OrbiterAPI.h"

namespace arm {

// Metres per second per unit of command and of the speed setting.
constexpr double EE_TRANSLATION_RATE = 0.1048;
// Displacements no larger than these in every component are no command:
// metres, radians.
constexpr double EE_TRANSLATION_DEAD_BAND = 1e-4;
constexpr double EE_ROTATION_DEAD_BAND = 1e-5;
// The host's rotational attitude mode: its linear groups are idle, so the
// cursor keys translate instead.
constexpr int ROTATIONAL_ATTITUDE_MODE = 1;

// One step's displacement of the end-effector pose.
struct EeDisplacement {
  VECTOR3 translation;  // metres along the reference frame's axes
  VECTOR3 rotation;     // radians: pitch, yaw and roll increments
};

// A translation command (each component -1 to 1) held for `duration`
// seconds, in metres.
VECTOR3 translationIncrement(const VECTOR3& command, double armSpeed, double duration);
// A rotation command (pitch, yaw, roll, each -1 to 1) held for `duration`
// seconds: armSpeed degrees per second, returned in radians.
VECTOR3 rotationIncrement(const VECTOR3& command, double armSpeed, double duration);

bool isBelowDeadBand(const EeDisplacement& displacement);

// The pose displaced in the reference frame `refFrame`. In the shoulder frame
// the translation is along the shoulder axes and the rotations turn about
// them, yaw first, then pitch, then roll; in the EE frame the
// translation is along eeDir, up x eeDir and eeUp, and the pitch, yaw and
// roll turn about the end effector's own axes in that order.
EePose displacedPose(const EePose& pose, const EeDisplacement& displacement, int refFrame);

// Hands over a one-shot dialog command: returns it, zeroes it and clears its
// pending flag.
inline VECTOR3 takeOneShot(VECTOR3& command, bool& pending) {
  const VECTOR3 taken = command;
  command = VECTOR3{{0, 0, 0}};
  pending = false;
  return taken;
}

// One pre-step of end-effector driving for an arm vessel. The arm is a VESSEL
// with the parts keys, dialog, settings and pose of arm_vessel.h and the
// operation solveIK(targetPos, targetDir, targetUp).
//
// Translation comes from the cursor keys in rotational attitude mode and from
// the linear thruster groups otherwise; rotation always from the rotation
// groups. A pending dialog command replaces either, held for dialogDt instead
// of the step. Nothing below the dead band reaches the solver.
template <class Arm>
void commandEndEffector(Arm& arm, double step) {
  const VECTOR3 translation =
      arm.GetAttitudeMode() == ROTATIONAL_ATTITUDE_MODE ? arm.keys.keyTrans : thrusterTranslation(arm);
  EeDisplacement displacement{translationIncrement(translation, arm.settings.armSpeed, step),
                              rotationIncrement(thrusterRotation(arm), arm.settings.armSpeed, step)};
  if (arm.dialog.dlgTransPending) {
    displacement.translation = translationIncrement(takeOneShot(arm.dialog.dlgTrans, arm.dialog.dlgTransPending),
                                                    arm.settings.armSpeed, arm.dialog.dialogDt);
  }
  if (arm.dialog.dlgRotPending) {
    displacement.rotation = rotationIncrement(takeOneShot(arm.dialog.dlgRot, arm.dialog.dlgRotPending),
                                              arm.settings.armSpeed, arm.dialog.dialogDt);
  }
  if (isBelowDeadBand(displacement)) return;
  const EePose current{arm.pose.eePos, arm.pose.eeDir, arm.pose.eeUp};
  const EePose target = displacedPose(current, displacement, arm.settings.refFrame);
  arm.solveIK(target.pos, target.dir, target.up);
}

}  // namespace arm
