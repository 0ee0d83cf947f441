#include "tavrik_fixture.h"

#include <array>

#include "control_dialog_ids.h"
#include "linked_module.h"
#include "module_library.h"

namespace {

constexpr std::array<DialogControlResource, 8> STAND_IN_CONTROLS{{
    {control_dialog::ABORT_BUTTON, ControlKind::PushButton, "ABORT MOTION", 0, 0, 10, 10, 0},
    {control_dialog::GRAPPLE_BUTTON, ControlKind::PushButton, "Grapple", 0, 0, 10, 10, 0},
    {control_dialog::SPEED_BUTTON, ControlKind::PushButton, "template text", 0, 0, 10, 10, 0},
    {control_dialog::LIGHT_BUTTON, ControlKind::PushButton, "template text", 0, 0, 10, 10, 0},
    {control_dialog::RECALL_BUTTONS[0], ControlKind::PushButton, "1", 0, 0, 10, 10, 0},
    {control_dialog::RECALL_BUTTONS[1], ControlKind::PushButton, "2", 0, 0, 10, 10, 0},
    {control_dialog::RECALL_BUTTONS[2], ControlKind::PushButton, "3", 0, 0, 10, 10, 0},
    {control_dialog::RECALL_BUTTONS[3], ControlKind::PushButton, "4", 0, 0, 10, 10, 0},
}};

constexpr DialogResource STAND_IN_DIALOG{control_dialog::TEMPLATE, "Controls", 100, 100, "Ms Shell Dlg", 8,
                                         STAND_IN_CONTROLS.data(), static_cast<int>(STAND_IN_CONTROLS.size())};

}  // namespace

const DialogResource* controlDialogStandIn(int id) { return id == control_dialog::TEMPLATE ? &STAND_IN_DIALOG : nullptr; }

void TavrikTest::SetUp() {
  HostFixture::SetUp();
  host::ModuleEntryPoints entries = test_support::linkedModuleEntries();
  if (!entries.dialogResource) entries.dialogResource = &controlDialogStandIn;
  host::ModuleRegistry::registerInProcess("TavrikD", entries);
}

Tavrik* TavrikTest::loadArm(const std::string& otherShips) {
  loadScenarioText("BEGIN_SHIPS\n" + otherShips +
                   "Arm:Tavrik\n"
                   "  STATUS Orbiting Earth\n"
                   "  RPOS 0 10 0\n"
                   "END\n"
                   "END_SHIPS\n");
  arm = object<Tavrik>("Arm");
  return arm;
}

void TavrikTest::setJoints(const tavrik::JointAngles& angles) {
  for (int joint = 0; joint < tavrik::JointAngles::count; ++joint) ASSERT_TRUE(arm->setJoint(joint, angles[joint]));
}
