// Applying one inverse-kinematics step to an arm vessel, shared by both arms.
#pragma once

#include <cstring>

#include "ik_step.h"
#include "OrbiterAPI.h"
#include "status_line.h"

namespace arm {

// A refused step's message on the status line. An arm held against a limit is
// refused the same step frame after frame: while the line still holds the
// text last written here for the same check, it is not formatted again.
class IkErrorLine {
 public:
  // `line` holds STATUS_LINE_SIZE characters, as oapiDebugString()'s buffer.
  void write(const IkCheck& check, char* line) {
    // The same bits print the same text; -0 and 0 do not.
    const bool sameCheck =
        check.outcome == last_.outcome && std::memcmp(&check.error, &last_.error, sizeof check.error) == 0;
    if (written_ && sameCheck && std::strcmp(line, text_) == 0) return;
    written_ = formatIkError(check, line, STATUS_LINE_SIZE);
    last_ = check;
    std::memcpy(text_, line, STATUS_LINE_SIZE);
  }

 private:
  bool written_ = false;
  IkCheck last_{};
  char text_[STATUS_LINE_SIZE] = "";
};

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
    static IkErrorLine statusLine;
    statusLine.write(step.check, oapiDebugString());
    return false;
  }
  for (int joint = Chain::firstColumnJoint; joint <= Chain::rollJoint; ++joint) arm.setJoint(joint, step.angles[joint]);
  arm.pose.eePos = step.pose.pos;
  arm.pose.eeDir = step.pose.dir;
  arm.pose.eeUp = step.pose.up;
  return true;
}

}  // namespace arm
