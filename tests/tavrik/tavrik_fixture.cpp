/*
 * Registers the linked-in arm module, then loads scenario text around one arm and sets its joints,
 * so tests need no module file.
 */
#include "tavrik_fixture.h"

#include "linked_module.h"
#include "module_library.h"

void TavrikTest::SetUp() {
  HostFixture::SetUp();
  host::ModuleRegistry::registerInProcess("TavrikD", test_support::linkedModuleEntries());
}

tavrik::Tavrik* TavrikTest::loadArm(const std::string& otherShips) {
  loadScenarioText("BEGIN_SHIPS\n" + otherShips +
                   "Arm:Tavrik\n"
                   "  STATUS Orbiting Earth\n"
                   "  RPOS 0 10 0\n"
                   "END\n"
                   "END_SHIPS\n");
  arm = object<tavrik::Tavrik>("Arm");
  return arm;
}

void TavrikTest::setJoints(const tavrik::JointAngles& angles) {
  // ASSERT_TRUE leaves setJoints at the first refused angle, with later joints unset and the pose
  // unmarked.
  for (int joint = 0; joint < tavrik::JointAngles::count; ++joint) ASSERT_TRUE(arm->setJoint(joint, angles[joint]));
  arm->pose.jointsMoved = true;
}
