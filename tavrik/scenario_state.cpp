// The station arm's own scenario lines: joints, stored configurations, the
// roles of the LEEs, the boom fold, the light, the dialog and the cameras,
// followed by one subsystem block per LEE.
#include <cmath>

#include "control_dialog_ids.h"
#include "joint_limit.h"
#include "module_instance.h"
#include "scenario_lines.h"
#include "tavrik.h"

namespace {

constexpr const char* ACTIVE_LEE_KEY = "ACTIVE_LEE";
constexpr const char* FOLDED_KEY = "FOLDED";
constexpr const char* ACTIVE_CAMERA_KEY = "ACTIVE_CAMERA";
constexpr const char* CAM_STATUS_KEY = "CAM_STATUS";  // the boom cameras' pan and tilt angles

// One load of the arm's lines.
struct ArmLines {
  Tavrik& vessel;
  bool lightOn = false;  // a LIGHT line was seen
};

// Joint angles the arm can take. A value beyond (or not a number at all,
// which "%lf" would take from "nan") ends the line like a field that is not
// a number: the arm could never show it, and the values before it stand.
bool isJointAngle(double angle) { return arm::isWithinJointLimit(angle); }

bool isFinite(double value) { return std::isfinite(value); }

void readJointAngles(ArmLines& lines, char* value) {
  Tavrik& vessel = lines.vessel;
  arm::readAngles(value, vessel.jointAngle, isJointAngle);
  vessel.poseDirty = true;
  vessel.jointsMoved = true;
  vessel.cameraDirty = true;
}

template <int Set>
void readArmSet(ArmLines& lines, char* value) {
  arm::readAngles(value, lines.vessel.armSet[Set], isJointAngle);
  lines.vessel.armSetValid[Set] = true;
}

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
  sscan_state(value, vessel.foldState);
  vessel.SetAnimation(vessel.foldAnim, vessel.foldState.pos);
}

void readLight(ArmLines& lines, char*) { lines.lightOn = true; }

// The LEE camera or one of the two boom cameras; a line naming none of them
// is ignored.
void readActiveCamera(ArmLines& lines, char* value) {
  const char* text = value;
  const std::optional<int> camera = arm::readInt(text);
  if (!camera || *camera < 0 || *camera > 2) return;
  lines.vessel.activeCamera = *camera;
  lines.vessel.cameraDirty = true;
}

void readBoomCameras(ArmLines& lines, char* value) {
  Tavrik& vessel = lines.vessel;
  arm::readNumbers(value, static_cast<int>(vessel.boomCamAngle.size()), isFinite,
                   [&vessel](int slot, double angle) { vessel.boomCamAngle[static_cast<std::size_t>(slot)] = angle; });
  vessel.cameraDirty = true;
}

void readDialog(ArmLines& lines, char*) { lines.vessel.dialogRequested = true; }

// In the order the keys are tried.
const std::array<arm::OwnKey<ArmLines>, 11> OWN_KEYS{{
    {arm::ARM_STATUS_KEY, readJointAngles},
    {arm::ARM_SET_KEYS[0], readArmSet<0>},
    {arm::ARM_SET_KEYS[1], readArmSet<1>},
    {arm::ARM_SET_KEYS[2], readArmSet<2>},
    {arm::ARM_SET_KEYS[3], readArmSet<3>},
    {ACTIVE_LEE_KEY, readActiveLee},
    {FOLDED_KEY, readFold},
    {arm::LIGHT_KEY, readLight},
    {ACTIVE_CAMERA_KEY, readActiveCamera},
    {CAM_STATUS_KEY, readBoomCameras},
    {arm::DIALOG_KEY, readDialog},
}};

}  // namespace

void Tavrik::clbkSaveState(FILEHANDLE scn) {
  VESSEL3::clbkSaveState(scn);
  arm::writeAngles(scn, arm::ARM_STATUS_KEY, jointAngle);
  for (std::size_t set = 0; set < armSet.size(); ++set)
    if (armSetValid[set]) arm::writeAngles(scn, arm::ARM_SET_KEYS[set], armSet[set]);
  oapiWriteScenario_int(scn, ACTIVE_LEE_KEY, activeLee);
  WriteScenario_state(scn, FOLDED_KEY, foldState);
  if (leeLight[activeLee]->IsActive()) arm::writeFlagLine(scn, arm::LIGHT_KEY);
  if (oapiFindDialog(tavrik::moduleInstance, control_dialog::TEMPLATE)) arm::writeFlagLine(scn, arm::DIALOG_KEY);
  oapiWriteScenario_int(scn, ACTIVE_CAMERA_KEY, activeCamera);
  const std::string cameras = arm::formatFixedList(
      static_cast<int>(boomCamAngle.size()), [this](int slot) { return boomCamAngle[static_cast<std::size_t>(slot)]; });
  oapiWriteScenario_string(scn, CAM_STATUS_KEY, cameras.c_str());
  director->SaveState(scn);
}

void Tavrik::clbkLoadStateEx(FILEHANDLE scn, void* status) {
  ArmLines lines{*this};
  arm::readVesselLines(scn, status, lines, OWN_KEYS, *this, *director);
  // Only the active LEE's light can be on, whatever the lines said.
  leeLight[activeLee]->Activate(lines.lightOn);
  leeLight[baseLee]->Activate(false);
}
