// The scenario keys both arms read alike: the joint angles, the stored
// configurations, the light and the dialog. Each arm lists them, with its
// own keys, in the table it hands to readVesselLines (scenario_lines.h).
//
// Lines is the state of one load, ArmLines: `vessel` (the arm, with
// jointAngle, armSet, armSetValid, the pose flags and dialogRequested) and
// `lightOn`.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>

#include "joint_limit.h"
#include "scenario_lines.h"

namespace arm {

// The log line for a value of `key` that the arm does not take; joints are
// numbered from 1, as the operator counts them.
inline void logDroppedValue(const char* key, int joint, double value, const char* reason) {
  const std::string line = std::string(key) + ": value " + std::to_string(joint + 1) + " (" + formatFixed(value) +
                           ") is " + reason + "; ignored";
  oapiWriteLog(WritableCopy(line));
}

// One load of an arm's lines.
template <class Vessel>
struct ArmLines {
  Vessel& vessel;
  bool lightOn = false;  // a LIGHT line was seen
};

// The current angles: a value the joint cannot take (beyond its travel, or
// not finite) is dropped alone, with a log line, and the joint keeps its
// angle; the other values stand. A longer line's further numbers are not
// read.
template <class Lines>
void readJointAnglesLine(Lines& lines, char* value) {
  auto& vessel = lines.vessel;
  readNumbers(value, decltype(vessel.pose.jointAngle)::count, [&vessel](int joint, double angle) {
    if (isWithinJointLimit(angle))
      vessel.pose.jointAngle[joint] = angle;
    else
      logDroppedValue(ARM_STATUS_KEY, joint, angle, "beyond the joint's travel");
  });
  vessel.pose.poseDirty = true;
  vessel.pose.jointsMoved = true;
  vessel.pose.cameraDirty = true;
}

// A stored configuration keeps its values as written, even beyond the
// joints' travel: a sequence toward such a target simply waits. Only a value
// that is not finite is dropped, with a log line.
template <std::size_t Set, class Lines>
void readArmSetLine(Lines& lines, char* value) {
  auto& set = lines.vessel.sets.armSet[Set];
  readNumbers(value, std::decay_t<decltype(set)>::count, [&set](int joint, double angle) {
    if (std::isfinite(angle))
      set[joint] = angle;
    else
      logDroppedValue(ARM_SET_KEYS[Set], joint, angle, "not a finite number");
  });
  lines.vessel.sets.armSetValid[Set] = true;
}

template <class Lines>
void readLightLine(Lines& lines, char*) {
  lines.lightOn = true;
}

template <class Lines>
void readDialogLine(Lines& lines, char*) {
  lines.vessel.dialog.dialogRequested = true;
}

// The angles, then the stored configurations that hold something.
template <class Vessel>
void writeArmAngles(FILEHANDLE scn, const Vessel& vessel) {
  writeAngles(scn, ARM_STATUS_KEY, vessel.pose.jointAngle);
  for (std::size_t set = 0; set < vessel.sets.armSet.size(); ++set)
    if (vessel.sets.armSetValid[set]) writeAngles(scn, ARM_SET_KEYS[set], vessel.sets.armSet[set]);
}

}  // namespace arm
