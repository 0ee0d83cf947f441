// The station arm's joint sequences: seven steps, codes 1 (SR) to 7 (WR) and
// 8 for all joints.
#include "joint_sequence.h"

#include "joint_sequence_box.h"
#include "tavrik.h"

namespace {

using SequenceProgress = arm::SequenceProgress<tavrik::JointAngles::count>;

SequenceProgress progressOf(Tavrik& vessel) {
  return {vessel.seqCode, vessel.seqIndex, vessel.seqStepDone, vessel.seqRunning};
}

}  // namespace

void Tavrik::beginJointSequenceEntry() {
  // The sequence runs against the targets of this moment, whatever the
  // operator changes while it runs.
  seqTarget = jointTarget;
  arm::openSequenceBox(*this);
}

void Tavrik::startJointSequence(int code) { arm::startSequence(progressOf(*this), code); }

// The arm stops where it is.
void Tavrik::abortJointSequence() { seqRunning = false; }

void Tavrik::runJointSequence() {
  const int step = arm::advanceSequence(progressOf(*this));
  if (step >= 0) stepJointSequence(step);
}

void Tavrik::stepJointSequence(int step) {
  // armSpeed is read every frame, so a change takes effect at once.
  const double rate = armSpeed * oapiGetSimStep();
  const arm::SequenceStepOutcome outcome =
      arm::workOnSequenceStep(seqCode[static_cast<std::size_t>(step)], jointAngle, seqTarget, rate,
                              [this](int joint, double angle) { return setJoint(joint, angle); });
  if (outcome.moved) jointsMoved = true;
  if (outcome.done) seqStepDone = true;
}
