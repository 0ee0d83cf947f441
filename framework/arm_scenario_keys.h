// The scenario keys both arms read alike: the joint angles, the stored
// configurations, the light and the dialog. Each arm lists them, with its
// own keys, in the table it hands to readVesselLines (scenario_lines.h).
//
// Lines is the state of one load, ArmLines: `vessel` (the arm, with
// jointAngle, armSet, armSetValid, the pose flags and dialogRequested) and
// `lightOn`.
#pragma once

#include <cstddef>

#include "joint_limit.h"
#include "scenario_lines.h"

namespace arm {

// One load of an arm's lines.
template <class Vessel>
struct ArmLines {
  Vessel& vessel;
  bool lightOn = false;  // a LIGHT line was seen
};

// Joint angles the arm can take. A value beyond (or not a number at all,
// which "%lf" would take from "nan") ends the line like a field that is not
// a number: the arm could never show it, and the values before it stand.
inline bool isJointAngle(double angle) { return isWithinJointLimit(angle); }

// As many angles as the arm has joints; a longer line's further numbers
// are not read.
template <class Lines>
void readJointAnglesLine(Lines& lines, char* value) {
  auto& vessel = lines.vessel;
  readAngles(value, vessel.jointAngle, isJointAngle);
  vessel.poseDirty = true;
  vessel.jointsMoved = true;
  vessel.cameraDirty = true;
}

template <std::size_t Set, class Lines>
void readArmSetLine(Lines& lines, char* value) {
  readAngles(value, lines.vessel.armSet[Set], isJointAngle);
  lines.vessel.armSetValid[Set] = true;
}

template <class Lines>
void readLightLine(Lines& lines, char*) {
  lines.lightOn = true;
}

template <class Lines>
void readDialogLine(Lines& lines, char*) {
  lines.vessel.dialogRequested = true;
}

// The angles, then the stored configurations that hold something.
template <class Vessel>
void writeArmAngles(FILEHANDLE scn, const Vessel& vessel) {
  writeAngles(scn, ARM_STATUS_KEY, vessel.jointAngle);
  for (std::size_t set = 0; set < vessel.armSet.size(); ++set)
    if (vessel.armSetValid[set]) writeAngles(scn, ARM_SET_KEYS[set], vessel.armSet[set]);
}

}  // namespace arm
