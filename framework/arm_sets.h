// Stored arm configurations and joint targets, shared by both arms.
//
// Angles are joint-angle sets in degrees. The operator numbers sets from 1
// and joints from 1 (the arm's first joint code); a number outside the range
// changes nothing, like any refused command.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "joint_limit.h"

namespace arm {

// Configurations kept and the joint targets: written by the operator (keys,
// dialog buttons, input boxes) and by the scenario's lines; the post-step
// drops configurations that hold the straight arm. A joint sequence runs
// toward a copy of the targets (joint_sequence.h).
constexpr std::size_t ARM_SET_COUNT = 4;

template <class Angles>
struct ArmSets {
  std::array<Angles, ARM_SET_COUNT> armSet{};
  std::array<bool, ARM_SET_COUNT> armSetValid{};
  Angles jointTarget;
};

template <class Angles>
bool isStraightArm(const Angles& angles) {
  for (int joint = 0; joint < Angles::count; ++joint)
    if (angles[joint] != 0.0) return false;
  return true;
}

inline bool isSetNumber(int set) { return set >= 1 && set <= static_cast<int>(ARM_SET_COUNT); }

template <class Angles>
void storeArmSet(ArmSets<Angles>& sets, int set, const Angles& angles) {
  if (!isSetNumber(set)) return;
  sets.armSet[set - 1] = angles;
  sets.armSetValid[set - 1] = true;
}

// Only the targets change: the arm moves once a sequence runs. A set that
// holds nothing is not recalled, so that stale angles never become targets.
template <class Angles>
void recallArmSet(ArmSets<Angles>& sets, int set) {
  if (!isSetNumber(set) || !sets.armSetValid[set - 1]) return;
  sets.jointTarget = sets.armSet[set - 1];
}

// The straight arm (every angle exactly 0) cannot be kept as a configuration.
template <class Angles>
void pruneEmptyArmSets(ArmSets<Angles>& sets) {
  for (std::size_t set = 0; set < ARM_SET_COUNT; ++set)
    if (sets.armSetValid[set] && isStraightArm(sets.armSet[set])) sets.armSetValid[set] = false;
}

// One target, held within the joint limit. A value that is not a number
// would make a sequence step creep toward nowhere: it is refused.
template <class Angles>
void setJointTarget(Angles& targets, int joint, double value) {
  if (joint < 1 || joint > Angles::count || std::isnan(value)) return;
  targets[joint - 1] = std::clamp(value, -JOINT_LIMIT, JOINT_LIMIT);
}

// Targets from the first joint on, as many as given, unclamped: a target
// beyond the limit makes its sequence step wait. A value that is not finite
// ends the list, as a field that is not a number ends the typed text.
template <class Angles>
void setTargetsInOrder(Angles& targets, const std::vector<double>& values) {
  const std::size_t given = std::min(values.size(), static_cast<std::size_t>(Angles::count));
  for (std::size_t joint = 0; joint < given; ++joint) {
    if (!std::isfinite(values[joint])) return;
    targets[static_cast<int>(joint)] = values[joint];
  }
}

}  // namespace arm
