// The module arm's set-up and its part of the per-frame work.
#include "ostrel.h"

#include "geometry.h"
#include "lee_light.h"
#include "lee_system.h"
#include "sound_connection.h"

namespace ostrel {

namespace {

const char* const ARM_MESH_NAME = "Ostrel";
const char* const LEE_NAME = "LEE";

// The mount point faces down out of the shoulder onto the module, its
// reference along the arm.
constexpr VECTOR3 MOUNT_DIRECTION{{0, -1, 0}};
constexpr VECTOR3 MOUNT_ROTATION{{0, 0, 1}};

}  // namespace

Ostrel::Ostrel(OBJHANDLE hVessel, int flightModel) : ArmVessel(hVessel, flightModel) {
  director = std::make_unique<arm::SubsystemDirector<Ostrel>>(this);
  lee = addSubsystem<LEESystem>(LEE_NAME, LEE_ATTACHMENT_ID);
  // The points a scenario's ATTACHED lines may name: the mount (parent side
  // 0), then the LEE's payload point (child side 0).
  mountAttachment = CreateAttachment(true, MOUNT_POS, MOUNT_DIRECTION, MOUNT_ROTATION, LEE_ATTACHMENT_ID, false);
  lee->createAttachmentPoints();
  addArmMesh(ARM_MESH_NAME);

  // The remaining fields hold their initial values from their declarations.

  leeLight = arm::addLeeLight(*this, LIGHT_POS, _V(0, 0, 1));

  defineAnimations();
  SetCameraDefaultDirection(wristMarks().direction());
  createInputThrusters();
}

void Ostrel::clbkPostCreation() {
  soundId = arm::connectSound(*this);
  setUpSubsystemsAndPose();
  VESSEL3::clbkPostCreation();
}

// Nothing gates the arm: it can always be driven.
void Ostrel::clbkPreStep(double simt, double simdt, double mjd) {
  beginPreStep(simt, simdt, mjd);
  driveArm(simdt);
}

// The LEE tip is kept at the vessel origin. The host keeps the arm, a child
// of its module, placed so that the mount point lies on the module's point:
// when the joints move, the mount point moves in the vessel frame and the arm
// body moves against the module, while a payload on the LEE moves with the tip.
void Ostrel::updateBasePlacement() {
  const arm::LeeMarks marks = wristMarks();
  ShiftMeshes(mesh.meshShift - marks.tip);
  mesh.meshShift = marks.tip;
  VECTOR3 meshOffset{};
  GetMeshOffset(mesh.armMeshIndex, meshOffset);
  lee->PlaceAttachments(marks.tip + meshOffset, marks.direction(), marks.rotation());
  SetAttachmentParams(mountAttachment, MOUNT_POS + meshOffset, MOUNT_DIRECTION, MOUNT_ROTATION);
  leeLight->SetPosition(marks.light + meshOffset);
  leeLight->SetDirection(marks.direction());
}

void Ostrel::updateGrappleInRange() {
  VESSEL* target = nullptr;
  pose.grappleInRange = lee->FindTarget(target) != nullptr;
}

}  // namespace ostrel
