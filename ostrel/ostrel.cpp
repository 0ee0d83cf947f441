// The module arm's set-up and the fixed order of its per-frame work.
#include "ostrel.h"

#include "control_dialog_ids.h"
#include "control_dialog_refresh.h"
#include "geometry.h"
#include "input_thrusters.h"
#include "kinematics.h"
#include "lee_light.h"
#include "lee_system.h"
#include "module_instance.h"
#include "sound_connection.h"

using namespace ostrel;

namespace {

constexpr double EMPTY_MASS = 100.0;               // kg
constexpr double SIZE = 10.0;                      // m
constexpr VECTOR3 PRINCIPAL_MOMENTS{18, 18, 0.1};  // m^2, per unit mass
constexpr VECTOR3 CROSS_SECTIONS{4.7, 4.4, 0.4};   // m^2

const char* const ARM_MESH_NAME = "Ostrel";
const char* const LEE_NAME = "LEE";

// The mount point faces down out of the shoulder onto the module, its
// reference along the arm.
constexpr VECTOR3 MOUNT_DIRECTION{0, -1, 0};
constexpr VECTOR3 MOUNT_ROTATION{0, 0, 1};

constexpr int FIRST_NAVMODE = 1;
constexpr int LAST_NAVMODE = 7;

}  // namespace

Ostrel::Ostrel(OBJHANDLE hVessel, int flightModel) : VESSEL3(hVessel, flightModel) {
  SetEmptyMass(EMPTY_MASS);
  SetSize(SIZE);
  SetPMI(PRINCIPAL_MOMENTS);
  SetCrossSections(CROSS_SECTIONS);

  director = std::make_unique<SubsystemDirector<Ostrel>>(this);
  auto leeSystem = std::make_unique<LEESystem>(director.get(), LEE_NAME, LEE_ATTACHMENT_ID);
  lee = leeSystem.get();
  director->AddSubsystem(std::move(leeSystem));

  armMesh = oapiLoadMeshGlobal(ARM_MESH_NAME);
  armMeshIndex = AddMesh(armMesh);
  SetMeshVisibilityMode(armMeshIndex, MESHVIS_ALWAYS | MESHVIS_EXTPASS);

  // The remaining fields hold their initial values from their declarations.

  leeLight = arm::addLeeLight(*this, LIGHT_POS, _V(0, 0, 1));

  SetCameraDefaultDirection(wristPoints[1] - wristPoints[0]);
  defineAnimations();
  createInputThrusters();
}

// The director deletes the LEE with itself; the light and the mesh belong to
// the host.
Ostrel::~Ostrel() = default;

void Ostrel::createInputThrusters() {
  const arm::InputThrusters input = arm::addInputThrusters(*this);
  inputThruster = input.thrusters;
  inputPropellant = input.propellant;
}

void Ostrel::clbkPostCreation() {
  soundId = arm::connectSound(*this);
  mountAttachment = CreateAttachment(true, MOUNT_POS, MOUNT_DIRECTION, MOUNT_ROTATION, LEE_ATTACHMENT_ID, false);
  director->PostCreation();
  SetPropellantMass(inputPropellant, 1.0);
  // Angles read from the scenario reach the animations here.
  if (poseDirty) {
    for (int joint = 0; joint < JointAngles::count; ++joint) setJoint(joint, jointAngle[joint]);
  }
  updateBasePlacement();
  VESSEL3::clbkPostCreation();
}

// Nothing gates the arm: it can always be driven.
void Ostrel::clbkPreStep(double simt, double simdt, double mjd) {
  director->PreStep(simt, simdt, mjd);
  for (int mode = FIRST_NAVMODE; mode <= LAST_NAVMODE; ++mode) DeactivateNavmode(mode);
  driveJointsFromKeys(simdt);
  commandEndEffector(simdt);
}

void Ostrel::clbkPostStep(double simt, double simdt, double mjd) {
  if (dialogRequested && !dialogOpened) {
    openControlDialog();
    dialogOpened = true;
  }
  refreshDialog();
  runJointSequence();
  director->PostStep(simt, simdt, mjd);
  pruneEmptyArmSets();
  // The readouts show the pose as it stood before this step's forward
  // kinematics.
  if (poseDirty) {
    refreshReadouts();
    updateBasePlacement();
    updateGrappleInRange();
    poseDirty = false;
  }
  if (jointsMoved) {
    forwardKinematics(jointAngle, eePos, eeDir, eeUp);
    jointsMoved = false;
  }
  if (cameraDirty) placeCamera();
}

// The arm draws its display through the sketchpad only.
void Ostrel::clbkRenderHUD(int mode, const HUDPAINTSPEC* hps, SURFHANDLE hTex) {}

// The LEE tip is kept at the vessel origin. The host keeps the arm, a child
// of its module, placed so that the mount point lies on the module's point:
// when the joints move, the mount point moves in the vessel frame and the arm
// body moves against the module, while a payload on the LEE moves with the tip.
void Ostrel::updateBasePlacement() {
  const VECTOR3 tip = wristPoints[0];
  ShiftMeshes(meshShift - tip);
  meshShift = tip;
  VECTOR3 meshOffset{};
  GetMeshOffset(armMeshIndex, meshOffset);
  const VECTOR3 direction = wristPoints[1] - wristPoints[0];
  lee->PlaceAttachments(wristPoints[0] + meshOffset, direction, wristPoints[2] - wristPoints[0]);
  SetAttachmentParams(mountAttachment, MOUNT_POS + meshOffset, MOUNT_DIRECTION, MOUNT_ROTATION);
  leeLight->SetPosition(wristPoints[4] + meshOffset);
  leeLight->SetDirection(direction);
}

void Ostrel::refreshDialog() {
  HWND dialog = oapiFindDialog(moduleInstance, control_dialog::TEMPLATE);
  if (!dialog) return;
  const arm::ControlDialogView view{seqRunning, grappleInRange,       armSetValid,
                                    armSpeed,   leeLight->IsActive(), lee->targetAttachment != nullptr};
  arm::refreshControlDialog(dialog, view, lightTextDirty, speedTextDirty, grappleTextDirty);
}

void Ostrel::updateGrappleInRange() {
  VESSEL* target = nullptr;
  grappleInRange = lee->FindTarget(target) != nullptr;
}
