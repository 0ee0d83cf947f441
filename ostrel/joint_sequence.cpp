// The module arm's joint sequences: six steps, codes 1 (SY) to 6 (WR) and 7
// for all joints.
#include "joint_sequence.h"

#include "joint_sequence_box.h"
#include "ostrel.h"

namespace {

using SequenceProgress = arm::SequenceProgress<ostrel::JointAngles::count>;

SequenceProgress progressOf(Ostrel& vessel) {
  return {vessel.seqCode, vessel.seqIndex, vessel.seqStepDone, vessel.seqRunning};
}

}  // namespace

void Ostrel::beginJointSequenceEntry() {
  // The sequence runs against the targets of this moment, whatever the
  // operator changes while it runs.
  seqTarget = jointTarget;
  arm::openSequenceBox(*this);
}

void Ostrel::startJointSequence(int code) { arm::startSequence(progressOf(*this), code); }

// The arm stops where it is.
void Ostrel::abortJointSequence() { seqRunning = false; }

void Ostrel::runJointSequence() {
  const int step = arm::advanceSequence(progressOf(*this));
  if (step >= 0) stepJointSequence(step);
}

void Ostrel::stepJointSequence(int step) {
  // armSpeed is read every frame, so a change takes effect at once.
  const double rate = armSpeed * oapiGetSimStep();
  const arm::SequenceStepOutcome outcome =
      arm::workOnSequenceStep(seqCode[static_cast<std::size_t>(step)], jointAngle, seqTarget, rate,
                              [this](int joint, double angle) { return setJoint(joint, angle); });
  if (outcome.moved) jointsMoved = true;
  if (outcome.done) seqStepDone = true;
}
