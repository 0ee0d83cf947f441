/*
 * Turns the operator's levels into the vessel's thruster levels, leaving out those that the
 * attitude mode or the vessel's own groups rule out.
 */
#include "thruster_input.h"

#include <algorithm>

namespace host {
namespace {

constexpr int kRotational = 1, kLinear = 2;

bool isRotationGroup(int type) { return type >= THGROUP_ATT_PITCHUP && type <= THGROUP_ATT_BANKRIGHT; }
bool isLinearGroup(int type) { return type >= THGROUP_ATT_RIGHT && type <= THGROUP_ATT_BACK; }

bool reaches(const HostVessel& vessel, int type) {
  const int mode = vessel.attitudeMode;
  // A group in neither range passes whatever the mode; a mode other than 1 or 2 blocks both
  // ranges.
  if ((isRotationGroup(type) && mode != kRotational) || (isLinearGroup(type) && mode != kLinear)) return false;
  return hasThrusterGroup(vessel, type);
}

}  // namespace

bool hasThrusterGroup(const HostVessel& vessel, int type) {
  return std::any_of(vessel.thrusterGroups.begin(), vessel.thrusterGroups.end(),
                     [type](const auto& group) { return group->type == type; });
}

void setThrusterLevelsFromInput(HostVessel& vessel) {
  // Most vessels never get the operator's input.
  if (vessel.operatorLevels.empty()) return;
  // Starting afresh drops levels set under an earlier mode: after a switch from 1 to 2, no
  // rotation level lingers.
  vessel.thrusterLevels.clear();
  for (const auto& [type, level] : vessel.operatorLevels)
    if (reaches(vessel, type)) vessel.thrusterLevels[type] = level;
}

}  // namespace host
