// The base and active roles of the two LEEs: where the meshes, the LEEs'
// points and lights go for the current roles and pose, and the hand-over of
// the base role that lets the arm walk from fixture to fixture.
//
// In the mesh frame LEE1 never moves (the rig's chain starts there); LEE2
// moves with the joints, as the rig's wrist marks say. The active LEE's tip
// is kept at the vessel origin, so the host, which keeps the arm's base point
// on its station fixture, moves the arm body when the joints move.
#include <cstdio>
#include <string>
#include <utility>

#include "geometry.h"
#include "kinematics.h"
#include "lee_system.h"
#include "status_line.h"
#include "tavrik.h"

namespace tavrik {

namespace {

// LEE1's grapple frame in the mesh frame: out along -z, up along +y.
constexpr VECTOR3 LEE1_DIRECTION{{0, 0, -1}};
constexpr VECTOR3 LEE1_ROTATION{{0, 1, 0}};

// The same pose counted from the other LEE: the joint order reverses, and the
// yaw joints turn the other way seen from the other end. The elbow is its own
// mirror.
JointAngles countedFromOtherEnd(const JointAngles& angles) {
  JointAngles mirrored = angles;
  std::swap(mirrored[SR], mirrored[WR]);
  std::swap(mirrored[SY], mirrored[WY]);
  std::swap(mirrored[SP], mirrored[WP]);
  mirrored[SY] = -mirrored[SY];
  mirrored[WY] = -mirrored[WY];
  return mirrored;
}

void reportRefusedSwitch(const std::string& reason) {
  std::snprintf(oapiDebugString(), arm::STATUS_LINE_SIZE, "Cannot switch base: %s", reason.c_str());
}

}  // namespace

void Tavrik::updateBasePlacement() {
  const arm::LeeMarks lee2 = wristMarks();
  const VECTOR3 activeTip = activeLee == 0 ? ROLL1_POS : lee2.tip;
  ShiftMeshes(mesh.meshShift - activeTip);
  mesh.meshShift = activeTip;
  VECTOR3 meshOffset{};
  GetMeshOffset(mesh.armMeshIndex, meshOffset);
  lee[1]->PlaceAttachments(lee2.tip + meshOffset, lee2.direction(), lee2.rotation());
  lee[0]->PlaceAttachments(ROLL1_POS + meshOffset, LEE1_DIRECTION, LEE1_ROTATION);
  leeLight[0]->SetPosition(LEE1_LIGHT_POS + meshOffset);
  leeLight[1]->SetPosition(lee2.light + meshOffset);
  leeLight[1]->SetDirection(lee2.direction());
}

bool Tavrik::switchBase() {
  if (!bothLeesHoldBase()) return false;
  LEESystem& oldBase = *lee[baseLee];
  LEESystem& newBase = *lee[activeLee];
  // A fixture holds one child: taking the arm onto a taken one would let go
  // of the old fixture for nothing.
  if (const OBJHANDLE occupant = newBase.fixtureOccupant()) {
    reportRefusedSwitch(std::string(oapiGetVesselInterface(occupant)->GetName()) + " hangs on the new fixture");
    return false;
  }
  // The station lets go of the arm at the old fixture and takes it at the
  // new one; should the new one refuse, the arm goes back onto the old.
  oldBase.DetachFromBase();
  if (!newBase.AttachToBase()) {
    oldBase.AttachToBase();
    reportRefusedSwitch("the new fixture does not take the arm");
    return false;
  }
  // The light stays with the active role.
  if (leeLight[activeLee]->IsActive()) {
    leeLight[activeLee]->Activate(false);
    leeLight[baseLee]->Activate(true);
  }
  activeLee = baseLee;
  baseLee = 1 - activeLee;
  // The re-expressed angles give every mesh joint the animation state it has
  // (the joint table and the yaw sense follow activeLee), so the animations
  // are not driven again and the mesh stays where it is.
  pose.jointAngle = countedFromOtherEnd(pose.jointAngle);
  // The targets name poses too: counted the same way, a sequence after the
  // walk still goes where they pointed before it.
  sets.jointTarget = countedFromOtherEnd(sets.jointTarget);
  sequence.seqTarget = countedFromOtherEnd(sequence.seqTarget);
  forwardKinematics(pose.jointAngle, pose.eePos, pose.eeDir, pose.eeUp);
  updateBasePlacement();
  // The readouts and the grapple check now count from the other end.
  pose.poseDirty = true;
  pose.cameraDirty = true;
  return true;
}

}  // namespace tavrik
