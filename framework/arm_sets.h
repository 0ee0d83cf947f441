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

template <class Angles>
bool isStraightArm(const Angles& angles) {
  for (int joint = 0; joint < Angles::count; ++joint)
    if (angles[joint] != 0.0) return false;
  return true;
}

template <std::size_t Sets>
bool isSetNumber(int set) {
  return set >= 1 && set <= static_cast<int>(Sets);
}

template <class Angles, std::size_t Sets>
void storeArmSet(std::array<Angles, Sets>& sets, std::array<bool, Sets>& valid, int set, const Angles& angles) {
  if (!isSetNumber<Sets>(set)) return;
  sets[set - 1] = angles;
  valid[set - 1] = true;
}

// Only the targets change: the arm moves once a sequence runs. A set that
// holds nothing is not recalled, so that stale angles never become targets.
template <class Angles, std::size_t Sets>
void recallArmSet(const std::array<Angles, Sets>& sets, const std::array<bool, Sets>& valid, int set, Angles& targets) {
  if (!isSetNumber<Sets>(set) || !valid[set - 1]) return;
  targets = sets[set - 1];
}

// The straight arm (every angle exactly 0) cannot be kept as a configuration.
template <class Angles, std::size_t Sets>
void pruneEmptyArmSets(const std::array<Angles, Sets>& sets, std::array<bool, Sets>& valid) {
  for (std::size_t set = 0; set < Sets; ++set)
    if (valid[set] && isStraightArm(sets[set])) valid[set] = false;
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
