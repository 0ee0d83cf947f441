// The station arm vessel: a seven-joint arm with a latching end effector
// (LEE) at each end, either of which can be the base through which the
// station carries it, a foldable boom pair with two pan-and-tilt cameras, and
// a camera and a spot light at each LEE. What it shares with the module arm
// is ArmVessel's (arm_vessel.h); this class holds the rest.
//
// Units: lengths in metres, angles in degrees. Frames as in frame_math.h:
// the rig's points are in the mesh frame, the end-effector pose in the
// shoulder frame, whose origin is the base LEE's tip.
#pragma once

#include <array>

#include "arm_vessel.h"
#include "joint_angles.h"
#include "kinematics.h"
#include "lee_system.h"
#include "module_instance.h"
#include "OrbiterAPI.h"

namespace tavrik {

// The station arm's cameras. The operator's keys choose the camera and hold
// the boom cameras' turn keys; the pre-step turns the boom cameras while a
// key is held and counts the shown name down; the rig makes the animations
// and tilts once, with the vessel.
struct StationCameras {
  int activeCamera = 0;                  // 0 LEE, 1 Boom A, 2 Boom B
  std::array<double, 4> boomCamAngle{};  // by Tavrik::BoomCamAngle
  std::array<bool, 4> boomCamKey{};      // tilt up, tilt down, pan left, pan right
  std::array<UINT, 4> boomCamAnim{};     // by Tavrik::BoomCamAnimation
  // The boom cameras' tilts, which carry their points: Boom A, Boom B.
  std::array<const arm::RigRotation*, 2> boomCamTilt{};
  NOTEHANDLE cameraNote = nullptr;  // the camera's name on screen
  double cameraNoteTimer = 0;       // seconds until the name is cleared
};

// The boom pair's fold: the rig makes its animation; the keys start it
// moving, the pre-step moves it, the scenario's lines set and save it.
struct BoomFold {
  UINT foldAnim = 0;
  AnimState foldState{AnimState::OPEN, 1.0};
};

class Tavrik final : public arm::ArmVessel<Tavrik, StationArmChain, moduleInstance> {
 public:
  Tavrik(OBJHANDLE hVessel, int flightModel);

  // Host callbacks the station arm handles its own way, in the order of the
  // virtual table.
  void clbkSaveState(FILEHANDLE scn) override;
  void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
  void clbkPostCreation() override;
  void clbkPreStep(double simt, double simdt, double mjd) override;
  int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;
  bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override;

  // The rig: builds the animations on the arm mesh (once, from the
  // constructor); puts one joint's animation (index counted from the base
  // LEE) at `state` for setJoint; pushes boomCamAngle to the boom cameras.
  void defineAnimations();
  void turnJointAnimation(int joint, double state);
  void applyCameraAnimations();
  // A boom camera's points (BOOM_A_CAMERA or BOOM_B_CAMERA) as its boom,
  // pan and tilt stand now: position, position + view direction, position +
  // up (mesh frame).
  std::array<VECTOR3, 3> boomCamPoints(int camera) const;

  // The operator's readouts of the end-effector pose.
  void refreshReadouts();

  // Meshes, LEE attachment points and lights placed for the current base and
  // pose.
  void updateBasePlacement();
  // Hands the base role to the active LEE while both LEEs hold station
  // fixtures; false, and nothing changed, otherwise.
  bool switchBase();
  // Whether the active LEE finds a payload or a fixture in reach.
  void updateGrappleInRange();
  // The pre-step's boom camera motion while a camera key is held.
  void turnBoomCamera(double step);
  // The host's internal camera put at the chosen view; clears cameraDirty.
  void placeCamera();
  // The chosen camera's name, as the operator sees it when choosing it.
  const char* cameraName() const;
  // The input boxes for all joint targets and for one joint's target.
  void openJointTargetsBox() override;
  void openSingleJointBox() override;
  // The free LEE the operator works with, and its light.
  LEESystem& operatingLee() { return *lee[activeLee]; }
  LightEmitter& operatingLeeLight() { return *leeLight[activeLee]; }
  // Both LEEs, LEE1 first.
  const std::array<LEESystem*, 2>& lees() const { return lee; }

  // Slots of cameras.boomCamAngle and of cameras.boomCamAnim.
  enum BoomCamAngle { BOOM_A_PAN, BOOM_A_TILT, BOOM_B_PAN, BOOM_B_TILT };
  enum BoomCamAnimation { BOOM_A_TILT_ANIM, BOOM_A_PAN_ANIM, BOOM_B_TILT_ANIM, BOOM_B_PAN_ANIM };

  // The station arm's own state. The LEEs and their lights are made with
  // the vessel; the base switch and a scenario's lines swap the two roles.
  // The cameras and the fold are parts of their own (above); other parts of
  // the module reach their fields through them, as in cameras.activeCamera.
  std::array<LEESystem*, 2> lee{};          // LEE1, LEE2; owned by the director
  int activeLee = 1;                        // the free, operating LEE
  int baseLee = 0;                          // always 1 - activeLee
  std::array<LightEmitter*, 2> leeLight{};  // owned by the host
  StationCameras cameras;
  // Joint animations by activeLee, made by the rig with the vessel:
  // jointAnim[1][i] turns the mesh joint of mesh order i, jointAnim[0][i] is
  // jointAnim[1][6 - i].
  std::array<std::array<UINT, 7>, 2> jointAnim{};
  BoomFold fold;

 private:
  void moveFold(double step);
  void countDownCameraNote(double step);
  bool bothLeesHoldBase() const;
};

}  // namespace tavrik
