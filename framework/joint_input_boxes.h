// The operator's input boxes for joint targets, shared by both arms: all
// joint targets at once, and one joint's target. The host calls a box's
// callback, on its own thread between frames, with the typed text and the
// vessel as context; the box closes on every answer.
//
// Vessel supplies sets.jointTarget (a joint-angle set with `count`),
// setAllJointTargets(std::vector<double>) and setJointTarget(int joint from
// 1, double degrees), which decide what values they take.
#pragma once

#include <optional>
#include <vector>

#include "OrbiterAPI.h"
#include "text_numbers.h"
#include "writable_copy.h"

namespace arm {

// Visible widths in characters: the joint-targets box holds one field per
// joint.
constexpr int JOINT_TARGETS_BOX_WIDTH = 60;
constexpr int SINGLE_JOINT_BOX_WIDTH = 20;

// Up to `maxCount` numbers from the start of `text`, read as "%lf" reads
// them; reading stops at the first field that is not a number.
inline std::vector<double> readLeadingNumbers(const char* text, int maxCount) {
  std::vector<double> numbers;
  while (static_cast<int>(numbers.size()) < maxCount) {
    const std::optional<double> number = readNumber(text);
    if (!number) break;
    numbers.push_back(*number);
  }
  return numbers;
}

template <class Vessel>
bool acceptJointTargets(void* /*box*/, char* text, void* context) {
  if (!text) return true;
  Vessel& vessel = *static_cast<Vessel*>(context);
  vessel.setAllJointTargets(readLeadingNumbers(text, decltype(vessel.sets.jointTarget)::count));
  return true;
}

// A joint number and a value ("%d%lf"); nothing happens unless both are read.
template <class Vessel>
bool acceptSingleJointTarget(void* /*box*/, char* text, void* context) {
  if (!text) return true;
  const char* rest = text;
  const std::optional<int> joint = readInt(rest);
  const std::optional<double> value = joint ? readNumber(rest) : std::nullopt;
  if (value) static_cast<Vessel*>(context)->setJointTarget(*joint, *value);
  return true;
}

// `title` names the joints in the order the fields are read.
template <class Vessel>
void openJointTargetsBox(Vessel& vessel, const char* title) {
  oapiOpenInputBox(WritableCopy(title), &acceptJointTargets<Vessel>, nullptr, JOINT_TARGETS_BOX_WIDTH, &vessel);
}

// `title` gives the range of joint numbers.
template <class Vessel>
void openSingleJointBox(Vessel& vessel, const char* title) {
  oapiOpenInputBox(WritableCopy(title), &acceptSingleJointTarget<Vessel>, nullptr, SINGLE_JOINT_BOX_WIDTH, &vessel);
}

}  // namespace arm
