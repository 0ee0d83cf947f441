// Applying one inverse-kinematics step to an arm vessel, shared by both arms.
#pragma once

#include "ik_step.h"
#include "OrbiterAPI.h"
#include "status_line.h"

namespace arm {

// On success every joint the step moves (the Jacobian's joints and the roll)
// is set through the arm's setJoint, in joint order, and the arm takes the
// step's pose: a joint that setJoint refuses keeps its angle while the others
// still move, and the pose is the solved one all the same. On failure the
// step's message goes to the host's status line and nothing else changes.
// Returns whether the joints were moved.
//
// The arm has setJoint(joint, degrees) and the fields eePos, eeDir, eeUp.
template <class Chain, class Arm>
bool applyIkStep(Arm& arm, const IkStep<typename Chain::Angles>& step) {
  if (!step.solved()) {
    formatIkError(step.check, oapiDebugString(), STATUS_LINE_SIZE);
    return false;
  }
  for (int joint = Chain::firstColumnJoint; joint <= Chain::rollJoint; ++joint) arm.setJoint(joint, step.angles[joint]);
  arm.eePos = step.pose.pos;
  arm.eeDir = step.pose.dir;
  arm.eeUp = step.pose.up;
  return true;
}

}  // namespace arm
