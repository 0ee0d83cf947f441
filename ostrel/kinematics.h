// Forward kinematics of the module arm and its inverse-kinematics step.
//
// The chain runs from the shoulder-yaw pivot outward; all results are in the
// shoulder frame (see frame_math.h), which is fixed to the shoulder.
#pragma once

#include "ik_step.h"
#include "joint_angles.h"
#include "OrbiterAPI.h"

namespace ostrel {

// LEE tip point (metres, from the shoulder-yaw pivot), unit pointing
// direction and unit up vector for the angles q (degrees). pos and dir do not
// depend on WR; WR turns up about dir.
void forwardKinematics(const JointAngles& q, VECTOR3& pos, VECTOR3& dir, VECTOR3& up);

// Tip, pointing direction and the axes of SY, SP, EP, WP and WY at q.
arm::ChainAxes jacobianAxes(const JointAngles& q);

// One inverse-kinematics step from `current` (whose forward kinematics is
// currentPose) toward target; on success the vessel sets SY to WR to the
// step's angles and takes its pose.
arm::IkStep<JointAngles> solveIkStep(const JointAngles& current, const arm::EePose& currentPose,
                                     const arm::EePose& target);

// The chain as the one-step solver and the vessel see it: no joint is held,
// SY to WY are differenced, WR sets the roll.
using ModuleArmChain = arm::ArmChain<JointAngles, SY, WR, &forwardKinematics, &jacobianAxes, &solveIkStep>;

}  // namespace ostrel
