// The module arm vessel: a six-joint arm (SY to WR) that hangs on a parent
// vessel, its module, through a mount point at the shoulder, with one
// latching end effector (LEE) at its tip, a spot light and a camera there.
// What it shares with the station arm is ArmVessel's (arm_vessel.h); this
// class holds the rest.
//
// Units: lengths in metres, angles in degrees. Frames as in frame_math.h:
// the rig's points are in the mesh frame, the end-effector pose in the
// shoulder frame, whose origin is the shoulder-yaw pivot.
#pragma once

#include <array>

#include "arm_vessel.h"
#include "joint_angles.h"
#include "kinematics.h"
#include "lee_system.h"
#include "module_instance.h"
#include "OrbiterAPI.h"

namespace ostrel {

class Ostrel final : public arm::ArmVessel<Ostrel, ModuleArmChain, moduleInstance> {
 public:
  Ostrel(OBJHANDLE hVessel, int flightModel);

  // Host callbacks the module arm handles its own way, in the order of the
  // virtual table.
  void clbkSaveState(FILEHANDLE scn) override;
  void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
  void clbkPostCreation() override;
  void clbkPreStep(double simt, double simdt, double mjd) override;
  int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;
  bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override;

  // The rig: builds the animations on the arm mesh (once, from the
  // constructor); puts one joint's animation (index counted from the
  // shoulder) at `state` for setJoint.
  void defineAnimations();
  void turnJointAnimation(int joint, double state);

  // The operator's readouts of the end-effector pose.
  void refreshReadouts();

  // Meshes, the LEE's point, the mount point and the light placed for the
  // current pose: the LEE tip stays at the vessel origin.
  void updateBasePlacement();
  // Whether the LEE finds a payload in reach.
  void updateGrappleInRange();
  // The host's internal camera put at the LEE camera; clears cameraDirty.
  void placeCamera();
  // The arm's one camera, for the host's question.
  const char* cameraName() const;
  // The input boxes for all joint targets and for one joint's target.
  void openJointTargetsBox() override;
  void openSingleJointBox() override;
  // The LEE the operator works with, and its light: the arm has one of each.
  LEESystem& operatingLee() { return *lee; }
  LightEmitter& operatingLeeLight() { return *leeLight; }
  // Its one LEE.
  std::array<LEESystem*, 1> lees() const { return {lee}; }

  // The module arm's own state, in declaration order; other parts of the
  // module read and write it by these names.
  LEESystem* lee = nullptr;            // owned by the director
  ATTACHMENTHANDLE mountAttachment = nullptr;  // the arm hangs on its module by it
  LightEmitter* leeLight = nullptr;  // owned by the host
  std::array<UINT, 6> jointAnim{};   // by joint code
};

}  // namespace ostrel
