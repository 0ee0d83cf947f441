/*
 * Registers the linked module under the name "Ostrel" before a scenario can ask for that class,
 * then loads an arm from scenario text; pointOf reads through `arm`, so loadArm must come first.
 */
#include "ostrel_fixture.h"

#include "linked_module.h"
#include "module_library.h"

void OstrelTest::SetUp() {
  HostFixture::SetUp();
  host::ModuleRegistry::registerInProcess("Ostrel", test_support::linkedModuleEntries());
}

ostrel::Ostrel* OstrelTest::loadArm(const std::string& otherShips, const std::string& armLines) {
  loadScenarioText("BEGIN_SHIPS\n" + otherShips + "Arm:Ostrel\n  STATUS Orbiting Earth\n" + armLines +
                   "END\n"
                   "END_SHIPS\n");
  arm = object<ostrel::Ostrel>("Arm");
  return arm;
}

OstrelTest::Point OstrelTest::pointOf(ATTACHMENTHANDLE point) {
  Point p{};
  arm->GetAttachmentParams(point, p.pos, p.dir, p.rot);
  return p;
}
