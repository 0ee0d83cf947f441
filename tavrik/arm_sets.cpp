// The station arm's stored configurations and joint targets.
#include "arm_sets.h"

#include "tavrik.h"

// Storing reads the current joint angles; these methods only pass the vessel's own arrays to the
// shared arm functions.
void Tavrik::storeArmSet(int set) { arm::storeArmSet(armSet, armSetValid, set, jointAngle); }

// Recalling is handed the joint targets, not the angles that storing reads.
void Tavrik::recallArmSet(int set) { arm::recallArmSet(armSet, armSetValid, set, jointTarget); }

void Tavrik::setJointTarget(int joint, double value) { arm::setJointTarget(jointTarget, joint, value); }

void Tavrik::setAllJointTargets(const std::vector<double>& values) { arm::setTargetsInOrder(jointTarget, values); }

void Tavrik::pruneEmptyArmSets() { arm::pruneEmptyArmSets(armSet, armSetValid); }
