// Forward kinematics of the station arm and its inverse-kinematics step.
//
// The chain runs from the base LEE's tip point outward, whichever LEE is the
// base; all results are in the shoulder frame (see frame_math.h).
#pragma once

#include "ik_step.h"
#include "joint_angles.h"
#include "OrbiterAPI.h"

namespace tavrik {

// Free LEE's tip point (metres, from the base LEE's tip point), unit
// pointing direction and unit up vector for the angles q (degrees).
// pos and dir do not depend on WR; WR turns up about dir.
void forwardKinematics(const JointAngles& q, VECTOR3& pos, VECTOR3& dir, VECTOR3& up);

// Tip, pointing direction and the axes of SY, SP, EP, WP and WY at q.
arm::ChainAxes jacobianAxes(const JointAngles& q);

// One inverse-kinematics step from `current` (whose forward kinematics is
// currentPose) toward target; on success the vessel sets SY to WR to the
// step's angles and takes its pose.
arm::IkStep<JointAngles> solveIkStep(const JointAngles& current, const arm::EePose& currentPose,
                                     const arm::EePose& target);

// The chain as the one-step solver and the vessel see it: SR is held, SY
// to WY are differenced, WR sets the roll.
using StationArmChain = arm::ArmChain<JointAngles, SY, WR, &forwardKinematics, &jacobianAxes, &solveIkStep>;

}  // namespace tavrik
