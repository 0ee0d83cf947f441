// The station arm's set-up and its part of the per-frame work.
#include "tavrik.h"

#include <algorithm>

#include "geometry.h"
#include "lee_light.h"
#include "lee_system.h"
#include "sound_connection.h"

namespace tavrik {

namespace {

const char* const ARM_MESH_NAME = "TavrikF";
// The LEEs' subsystem names, which name their scenario blocks: LEE1 first.
const char* const LEE_NAMES[2] = {"LEE1", "LEE2"};

// Camera-name annotation: white, normal size, in the screen box from
// (0.5, 0.05) to (0.6, 0.15) (fractions of the screen).
constexpr VECTOR3 CAMERA_NOTE_COLOUR{{1, 1, 1}};
constexpr double CAMERA_NOTE_SIZE = 1.0;

// Fold travel per second of simulation time: a full fold takes 10 s.
constexpr double FOLD_RATE = 0.1;

}  // namespace

Tavrik::Tavrik(OBJHANDLE hVessel, int flightModel) : ArmVessel(hVessel, flightModel) {
  director = std::make_unique<arm::SubsystemDirector<Tavrik>>(this);
  for (int end = 0; end < 2; ++end) lee[end] = addSubsystem<LEESystem>(LEE_NAMES[end], LEE_ATTACHMENT_ID);
  // The points a scenario's ATTACHED lines may name: parent side LEE1 0,
  // LEE2 1; child side likewise.
  for (LEESystem* end : lee) end->createAttachmentPoints();
  addArmMesh(ARM_MESH_NAME);

  // The remaining fields hold their initial values from their declarations.

  leeLight[0] = arm::addLeeLight(*this, LEE1_LIGHT_POS, _V(0, 0, -1));
  leeLight[1] = arm::addLeeLight(*this, LEE2_LIGHT_POS, _V(0, 0, 1));

  cameras.cameraNote = oapiCreateAnnotation(true, CAMERA_NOTE_SIZE, CAMERA_NOTE_COLOUR);
  oapiAnnotationSetPos(cameras.cameraNote, 0.5, 0.05, 0.6, 0.15);

  defineAnimations();
  SetCameraDefaultDirection(wristMarks().direction());
  createInputThrusters();
}

void Tavrik::clbkPostCreation() {
  soundId = arm::connectSound(*this);
  setUpSubsystemsAndPose();
  applyCameraAnimations();
  VESSEL3::clbkPostCreation();
}

void Tavrik::clbkPreStep(double simt, double simdt, double mjd) {
  beginPreStep(simt, simdt, mjd);
  moveFold(simdt);
  // The arm is driven only with the booms open.
  if (fold.foldState.action != AnimState::OPEN) return;
  turnBoomCamera(simdt);
  countDownCameraNote(simdt);
  // Held at both ends by the station, the arm must not move.
  if (bothLeesHoldBase()) return;
  driveArm(simdt);
}

void Tavrik::moveFold(double step) {
  if (fold.foldState.action == AnimState::CLOSING) {
    fold.foldState.pos = std::max(0.0, fold.foldState.pos - FOLD_RATE * step);
    if (fold.foldState.pos == 0.0) fold.foldState.action = AnimState::CLOSED;
  } else if (fold.foldState.action >= AnimState::OPENING) {
    fold.foldState.pos = std::min(1.0, fold.foldState.pos + FOLD_RATE * step);
    if (fold.foldState.pos == 1.0) fold.foldState.action = AnimState::OPEN;
  } else {
    return;
  }
  setAnimation(fold.foldAnim, fold.foldState.pos);
}

void Tavrik::countDownCameraNote(double step) {
  if (cameras.cameraNoteTimer <= 0) return;
  cameras.cameraNoteTimer -= step;
  if (cameras.cameraNoteTimer <= 0) oapiAnnotationSetText(cameras.cameraNote, nullptr);
}

bool Tavrik::bothLeesHoldBase() const {
  return std::all_of(lee.begin(), lee.end(),
                     [](const LEESystem* end) { return end->targetAttachment && end->isGrappledToBase; });
}

void Tavrik::updateGrappleInRange() {
  pose.grappleInRange = lee[activeLee]->AnyTargetInRange();
}

}  // namespace tavrik
