// The station arm's set-up and the fixed order of its per-frame work.
#include "tavrik.h"

#include <algorithm>

#include "control_dialog_ids.h"
#include "control_dialog_refresh.h"
#include "geometry.h"
#include "input_thrusters.h"
#include "kinematics.h"
#include "lee_light.h"
#include "lee_system.h"
#include "module_instance.h"
#include "sound_connection.h"

using namespace tavrik;

namespace {

constexpr double EMPTY_MASS = 100.0;               // kg
constexpr double SIZE = 10.0;                      // m
constexpr VECTOR3 PRINCIPAL_MOMENTS{18, 18, 0.1};  // m^2, per unit mass
constexpr VECTOR3 CROSS_SECTIONS{4.7, 4.4, 0.4};   // m^2

const char* const ARM_MESH_NAME = "TavrikF";
// The LEEs' subsystem names, which name their scenario blocks: LEE1 first.
const char* const LEE_NAMES[2] = {"LEE1", "LEE2"};

// Camera-name annotation: white, normal size, in the screen box from
// (0.5, 0.05) to (0.6, 0.15) (fractions of the screen).
constexpr VECTOR3 CAMERA_NOTE_COLOUR{1, 1, 1};
constexpr double CAMERA_NOTE_SIZE = 1.0;

// Fold travel per second of simulation time: a full fold takes 10 s.
constexpr double FOLD_RATE = 0.1;
constexpr int FIRST_NAVMODE = 1;
constexpr int LAST_NAVMODE = 7;

}  // namespace

Tavrik::Tavrik(OBJHANDLE hVessel, int flightModel) : VESSEL3(hVessel, flightModel) {
  SetEmptyMass(EMPTY_MASS);
  SetSize(SIZE);
  SetPMI(PRINCIPAL_MOMENTS);
  SetCrossSections(CROSS_SECTIONS);

  director = std::make_unique<SubsystemDirector<Tavrik>>(this);
  for (int end = 0; end < 2; ++end) {
    auto leeSystem = std::make_unique<LEESystem>(director.get(), LEE_NAMES[end], LEE_ATTACHMENT_ID);
    lee[end] = leeSystem.get();
    director->AddSubsystem(std::move(leeSystem));
  }

  armMesh = oapiLoadMeshGlobal(ARM_MESH_NAME);
  armMeshIndex = AddMesh(armMesh);
  SetMeshVisibilityMode(armMeshIndex, MESHVIS_ALWAYS | MESHVIS_EXTPASS);

  // The remaining fields hold their initial values from their declarations.

  leeLight[0] = arm::addLeeLight(*this, LEE1_LIGHT_POS, _V(0, 0, -1));
  leeLight[1] = arm::addLeeLight(*this, LEE2_LIGHT_POS, _V(0, 0, 1));

  cameraNote = oapiCreateAnnotation(true, CAMERA_NOTE_SIZE, CAMERA_NOTE_COLOUR);
  oapiAnnotationSetPos(cameraNote, 0.5, 0.05, 0.6, 0.15);

  SetCameraDefaultDirection(wristPoints[1] - wristPoints[0]);
  defineAnimations();
  createInputThrusters();
}

// The director deletes the LEEs with itself; lights, the annotation and the
// mesh belong to the host.
Tavrik::~Tavrik() = default;

void Tavrik::createInputThrusters() {
  const arm::InputThrusters input = arm::addInputThrusters(*this);
  inputThruster = input.thrusters;
  inputPropellant = input.propellant;
}

void Tavrik::clbkPostCreation() {
  soundId = arm::connectSound(*this);
  director->PostCreation();
  SetPropellantMass(inputPropellant, 1.0);
  // Angles read from the scenario reach the animations here.
  if (poseDirty) {
    for (int joint = 0; joint < JointAngles::count; ++joint) setJoint(joint, jointAngle[joint]);
  }
  updateBasePlacement();
  applyCameraAnimations();
  VESSEL3::clbkPostCreation();
}

void Tavrik::clbkPreStep(double simt, double simdt, double mjd) {
  director->PreStep(simt, simdt, mjd);
  for (int mode = FIRST_NAVMODE; mode <= LAST_NAVMODE; ++mode) DeactivateNavmode(mode);
  moveFold(simdt);
  // The arm is driven only with the booms open.
  if (foldState.action != AnimState::OPEN) return;
  turnBoomCamera(simdt);
  countDownCameraNote(simdt);
  // Held at both ends by the station, the arm must not move.
  if (bothLeesHoldBase()) return;
  driveJointsFromKeys(simdt);
  commandEndEffector(simdt);
}

void Tavrik::clbkPostStep(double simt, double simdt, double mjd) {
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
void Tavrik::clbkRenderHUD(int mode, const HUDPAINTSPEC* hps, SURFHANDLE hTex) {}

void Tavrik::moveFold(double step) {
  if (foldState.action == AnimState::CLOSING) {
    foldState.pos = std::max(0.0, foldState.pos - FOLD_RATE * step);
    if (foldState.pos == 0.0) foldState.action = AnimState::CLOSED;
  } else if (foldState.action >= AnimState::OPENING) {
    foldState.pos = std::min(1.0, foldState.pos + FOLD_RATE * step);
    if (foldState.pos == 1.0) foldState.action = AnimState::OPEN;
  } else {
    return;
  }
  SetAnimation(foldAnim, foldState.pos);
}

void Tavrik::countDownCameraNote(double step) {
  if (cameraNoteTimer <= 0) return;
  cameraNoteTimer -= step;
  if (cameraNoteTimer <= 0) oapiAnnotationSetText(cameraNote, nullptr);
}

bool Tavrik::bothLeesHoldBase() const {
  return std::all_of(lee.begin(), lee.end(),
                     [](const LEESystem* end) { return end->targetAttachment && end->isGrappledToBase; });
}

void Tavrik::refreshDialog() {
  HWND dialog = oapiFindDialog(moduleInstance, control_dialog::TEMPLATE);
  if (!dialog) return;
  const arm::ControlDialogView view{seqRunning,
                                    grappleInRange,
                                    armSetValid,
                                    armSpeed,
                                    leeLight[activeLee]->IsActive(),
                                    lee[activeLee]->targetAttachment != nullptr};
  arm::refreshControlDialog(dialog, view, lightTextDirty, speedTextDirty, grappleTextDirty);
}

void Tavrik::updateGrappleInRange() {
  LEESystem& active = *lee[activeLee];
  VESSEL* target = nullptr;
  grappleInRange = active.FindTarget(false, target) || active.FindTarget(true, target);
}
