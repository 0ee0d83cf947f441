// The module arm's own scenario lines: joints, stored configurations, the
// light and the dialog, followed by the LEE's subsystem block.
#include "arm_scenario_keys.h"
#include "ostrel.h"

namespace ostrel {

namespace {

using ArmLines = arm::ArmLines<Ostrel>;

// In the order the keys are tried.
const std::array<arm::OwnKey<ArmLines>, 7> OWN_KEYS{{
    {arm::ARM_STATUS_KEY, arm::readJointAnglesLine<ArmLines>},
    {arm::ARM_SET_KEYS[0], arm::readArmSetLine<0, ArmLines>},
    {arm::ARM_SET_KEYS[1], arm::readArmSetLine<1, ArmLines>},
    {arm::ARM_SET_KEYS[2], arm::readArmSetLine<2, ArmLines>},
    {arm::ARM_SET_KEYS[3], arm::readArmSetLine<3, ArmLines>},
    {arm::LIGHT_KEY, arm::readLightLine<ArmLines>},
    {arm::DIALOG_KEY, arm::readDialogLine<ArmLines>},
}};

}  // namespace

void Ostrel::clbkSaveState(FILEHANDLE scn) {
  VESSEL3::clbkSaveState(scn);
  arm::writeArmAngles(scn, *this);
  if (leeLight->IsActive()) arm::writeFlagLine(scn, arm::LIGHT_KEY);
  if (savesDialogLine()) arm::writeFlagLine(scn, arm::DIALOG_KEY);
  director->SaveState(scn);
}

void Ostrel::clbkLoadStateEx(FILEHANDLE scn, void* status) {
  ArmLines lines{*this};
  arm::readVesselLines(scn, status, lines, OWN_KEYS, *this, *director);
  leeLight->Activate(lines.lightOn);
}

}  // namespace ostrel
