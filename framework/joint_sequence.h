// Joint sequences, shared by both arms: the arm moves by itself toward its
// sequence targets, one step after another in the order the operator typed.
//
// A sequence has one step per joint. Step codes: 0 nothing to do; 1 to N
// move the joint of code - 1 alone (N the arm's joint count); N + 1 move all
// joints together; any other code never completes, so the sequence waits
// until it is aborted or replaced. A finished step is overwritten with 0.
//
// Angles in degrees; the rate is degrees per step of the host. Every move
// goes through the arm's setJoint(joint, angle), which refuses angles beyond
// the joint limit.
#pragma once

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace arm {

// The typed code split into its decimal digits, most significant first, in
// double precision with truncation toward zero: 1234567 gives 1 ... 7 for
// seven steps. A code longer than the steps leaves a number above 9 in the
// first; a negative code gives negative entries.
template <std::size_t Steps>
std::array<int, Steps> splitSequenceCode(int code) {
  std::array<int, Steps> steps{};
  double place = 1.0;
  for (std::size_t i = 1; i < Steps; ++i) place *= 10.0;
  double rest = code;
  for (int& step : steps) {
    const double digit = std::trunc(rest / place);
    step = static_cast<int>(digit);
    rest -= digit * place;
    place /= 10.0;
  }
  return steps;
}

// A joint sequence as the arm keeps it: the operator's sequence box fixes
// seqTarget and starts it, the abort button stops it, and the post-step
// works on it (advanceSequence, then workOnSequenceStep).
template <class Angles>
struct SequenceProgress {
  static constexpr std::size_t STEPS = Angles::count;
  std::array<int, STEPS> seqCode{};  // one step code per step
  int seqIndex = 0;                  // the step being worked on
  bool seqStepDone = false;          // the current step has reached its target
  bool seqRunning = false;
  Angles seqTarget;  // the joint targets as the sequence box opened
};

template <class Angles>
void startSequence(SequenceProgress<Angles>& sequence, int code) {
  sequence.seqCode = splitSequenceCode<SequenceProgress<Angles>::STEPS>(code);
  sequence.seqIndex = 0;
  sequence.seqStepDone = false;
  sequence.seqRunning = true;
}

// The post-step bookkeeping: a finished step is cleared and the next one
// taken up. Returns the step to work on in this frame, or -1 when the
// sequence is idle or has just ended; so steps follow each other one frame
// apart at the soonest.
template <class Angles>
int advanceSequence(SequenceProgress<Angles>& sequence) {
  constexpr int STEP_COUNT = static_cast<int>(SequenceProgress<Angles>::STEPS);
  if (!sequence.seqRunning) return -1;
  assert(sequence.seqIndex >= 0 && sequence.seqIndex < STEP_COUNT);
  if (sequence.seqStepDone) {
    sequence.seqStepDone = false;
    sequence.seqCode[static_cast<std::size_t>(sequence.seqIndex)] = 0;
    ++sequence.seqIndex;
  }
  if (sequence.seqIndex >= STEP_COUNT) {
    sequence.seqRunning = false;
    return -1;
  }
  return sequence.seqIndex;
}

// What one frame's work on a step did.
struct SequenceStepOutcome {
  bool done;   // the step has reached its target
  bool moved;  // the joints must be looked at again (forward kinematics)
};

// One joint one rate closer to its target, or onto it when within one rate.
// A target the joint cannot take (beyond the limit) is never reached: the
// step waits one rate short of it, or where it is when the target is closer.
template <class Angles, class SetJoint>
SequenceStepOutcome moveJointToward(int joint, const Angles& angles, const Angles& targets, double rate,
                                    SetJoint& setJoint) {
  const double angle = angles[joint];
  const double target = targets[joint];
  if (angle == target) return {true, false};
  if (rate >= std::fabs(angle - target)) return {setJoint(joint, target), true};
  setJoint(joint, angle > target ? angle - rate : angle + rate);
  return {false, true};
}

// All joints together; the step completes in the first frame that finds every
// joint exactly on its target, one frame after the last one arrived.
template <class Angles, class SetJoint>
SequenceStepOutcome moveAllJointsToward(const Angles& angles, const Angles& targets, double rate, SetJoint& setJoint) {
  bool allOnTarget = true;
  for (int joint = 0; joint < Angles::count; ++joint) allOnTarget = allOnTarget && angles[joint] == targets[joint];
  if (allOnTarget) return {true, true};
  for (int joint = 0; joint < Angles::count; ++joint) {
    const double angle = angles[joint];
    const double target = targets[joint];
    if (rate >= std::fabs(angle - target))
      setJoint(joint, target);
    else
      setJoint(joint, angle > target ? angle - rate : angle + rate);
  }
  return {false, true};
}

// One frame's work on the step of `code`.
template <class Angles, class SetJoint>
SequenceStepOutcome workOnSequenceStep(int code, const Angles& angles, const Angles& targets, double rate,
                                       SetJoint&& setJoint) {
  constexpr int ALL_JOINTS = Angles::count + 1;
  if (code == 0) return {true, false};
  if (code >= 1 && code <= Angles::count) return moveJointToward(code - 1, angles, targets, rate, setJoint);
  if (code == ALL_JOINTS) return moveAllJointsToward(angles, targets, rate, setJoint);
  return {false, false};
}

}  // namespace arm
