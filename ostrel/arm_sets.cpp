// The module arm's stored configurations and joint targets.
#include "arm_sets.h"

#include "ostrel.h"

void Ostrel::storeArmSet(int set) { arm::storeArmSet(armSet, armSetValid, set, jointAngle); }

// Storing works from the joint angles and recalling on the joint targets, so a recalled set is
// where the arm should go, not where it stands.
void Ostrel::recallArmSet(int set) { arm::recallArmSet(armSet, armSetValid, set, jointTarget); }

void Ostrel::setJointTarget(int joint, double value) { arm::setJointTarget(jointTarget, joint, value); }

void Ostrel::setAllJointTargets(const std::vector<double>& values) { arm::setTargetsInOrder(jointTarget, values); }

void Ostrel::pruneEmptyArmSets() { arm::pruneEmptyArmSets(armSet, armSetValid); }
