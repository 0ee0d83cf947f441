// The station arm's own scenario lines: joints, stored configurations, the
// roles of the LEEs, the boom fold, the light, the dialog and the cameras,
// followed by one subsystem block per LEE.
#include <cmath>

#include "arm_scenario_keys.h"
#include "tavrik.h"
#include "writable_copy.h"

namespace tavrik {

namespace {

constexpr const char* ACTIVE_LEE_KEY = "ACTIVE_LEE";
constexpr const char* FOLDED_KEY = "FOLDED";
constexpr const char* ACTIVE_CAMERA_KEY = "ACTIVE_CAMERA";
constexpr const char* CAM_STATUS_KEY = "CAM_STATUS";  // the boom cameras' pan and tilt angles

using ArmLines = arm::ArmLines<Tavrik>;

// Either LEE may be active; any other number would name a LEE that does not
// exist, so the line is ignored.
void readActiveLee(ArmLines& lines, char* value) {
  const char* text = value;
  const std::optional<int> lee = arm::readInt(text);
  if (!lee || (*lee != 0 && *lee != 1)) return;
  lines.vessel.activeLee = *lee;
  lines.vessel.baseLee = 1 - *lee;
}

void readFold(ArmLines& lines, char* value) {
  Tavrik& vessel = lines.vessel;
  sscan_state(value, vessel.fold.foldState);
  vessel.setAnimation(vessel.fold.foldAnim, vessel.fold.foldState.pos);
}

// The LEE camera or one of the two boom cameras; a line naming none of them
// is ignored.
void readActiveCamera(ArmLines& lines, char* value) {
  const char* text = value;
  const std::optional<int> camera = arm::readInt(text);
  if (!camera || *camera < 0 || *camera > 2) return;
  lines.vessel.cameras.activeCamera = *camera;
  lines.vessel.pose.cameraDirty = true;
}

void readBoomCameras(ArmLines& lines, char* value) {
  Tavrik& vessel = lines.vessel;
  arm::readNumbers(value, static_cast<int>(vessel.cameras.boomCamAngle.size()), [&vessel](int slot, double angle) {
    if (std::isfinite(angle)) vessel.cameras.boomCamAngle[static_cast<std::size_t>(slot)] = angle;
  });
  vessel.pose.cameraDirty = true;
}

// In the order the keys are tried.
const std::array<arm::OwnKey<ArmLines>, 11> OWN_KEYS{{
    {arm::ARM_STATUS_KEY, arm::readJointAnglesLine<ArmLines>},
    {arm::ARM_SET_KEYS[0], arm::readArmSetLine<0, ArmLines>},
    {arm::ARM_SET_KEYS[1], arm::readArmSetLine<1, ArmLines>},
    {arm::ARM_SET_KEYS[2], arm::readArmSetLine<2, ArmLines>},
    {arm::ARM_SET_KEYS[3], arm::readArmSetLine<3, ArmLines>},
    {ACTIVE_LEE_KEY, readActiveLee},
    {FOLDED_KEY, readFold},
    {arm::LIGHT_KEY, arm::readLightLine<ArmLines>},
    {ACTIVE_CAMERA_KEY, readActiveCamera},
    {CAM_STATUS_KEY, readBoomCameras},
    {arm::DIALOG_KEY, arm::readDialogLine<ArmLines>},
}};

}  // namespace

void Tavrik::clbkSaveState(FILEHANDLE scn) {
  VESSEL3::clbkSaveState(scn);
  arm::writeArmAngles(scn, *this);
  oapiWriteScenario_int(scn, arm::WritableCopy(ACTIVE_LEE_KEY), activeLee);
  WriteScenario_state(scn, arm::WritableCopy(FOLDED_KEY), fold.foldState);
  if (leeLight[activeLee]->IsActive()) arm::writeFlagLine(scn, arm::LIGHT_KEY);
  if (savesDialogLine()) arm::writeFlagLine(scn, arm::DIALOG_KEY);
  oapiWriteScenario_int(scn, arm::WritableCopy(ACTIVE_CAMERA_KEY), cameras.activeCamera);
  const std::string camStatus =
      arm::formatFixedList(static_cast<int>(cameras.boomCamAngle.size()),
                           [this](int slot) { return cameras.boomCamAngle[static_cast<std::size_t>(slot)]; });
  oapiWriteScenario_string(scn, arm::WritableCopy(CAM_STATUS_KEY), arm::WritableCopy(camStatus));
  director->SaveState(scn);
}

void Tavrik::clbkLoadStateEx(FILEHANDLE scn, void* status) {
  ArmLines lines{*this};
  arm::readVesselLines(scn, status, lines, OWN_KEYS, *this, *director);
  // Only the active LEE's light can be on, whatever the lines said.
  leeLight[activeLee]->Activate(lines.lightOn);
  leeLight[baseLee]->Activate(false);
}

}  // namespace tavrik
