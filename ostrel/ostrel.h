// The module arm vessel: a six-joint arm (SY to WR) that hangs on a parent
// vessel, its module, through a mount point at the shoulder, with one
// latching end effector (LEE) at its tip, a spot light and a camera there.
//
// The host owns the object from ovcInit to ovcExit and calls its callbacks on
// its one thread. Work that follows from a change is not done by the code
// that makes the change: that code sets a flag (poseDirty, jointsMoved,
// cameraDirty, the dialog text flags) and the post-step does the work.
//
// Units: lengths in metres, angles in degrees. Frames as in frame_math.h:
// the rig's points are in the mesh frame, the end-effector pose in the
// shoulder frame, whose origin is the shoulder-yaw pivot.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "joint_angles.h"
#include "orbiter_api.h"
#include "subsystem.h"

namespace ostrel {
class LEESystem;
}

class Ostrel : public VESSEL3 {
 public:
  Ostrel(OBJHANDLE hVessel, int flightModel);
  ~Ostrel() override;
  Ostrel(const Ostrel&) = delete;
  Ostrel& operator=(const Ostrel&) = delete;

  // Host callbacks, in the order of the virtual table.
  void clbkSaveState(FILEHANDLE scn) override;
  void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
  void clbkPostCreation() override;
  void clbkPreStep(double simt, double simdt, double mjd) override;
  void clbkPostStep(double simt, double simdt, double mjd) override;
  int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;
  bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override;
  void clbkRenderHUD(int mode, const HUDPAINTSPEC* hps, SURFHANDLE hTex) override;

  // The rig: builds the animations on the arm mesh (once, from the
  // constructor); drives one joint (index counted from the shoulder),
  // refusing angles beyond +-270 deg.
  void defineAnimations();
  bool setJoint(int joint, double angle);

  // Joint-mode driving: the speed setting, the joint keys (each pre-step) and
  // one dialog joint button held over a timer tick of `elapsed` seconds.
  void cycleArmSpeed();
  void driveJointsFromKeys(double step);
  void driveJointFromButton(int joint, int direction, double elapsed);

  // End-effector driving (each pre-step), the one-step inverse kinematics
  // toward a target pose in the shoulder frame, and the operator's readouts.
  void commandEndEffector(double step);
  bool solveIK(const VECTOR3& targetPos, const VECTOR3& targetDir, const VECTOR3& targetUp);
  void refreshReadouts();

  // Meshes, the LEE's point, the mount point and the light placed for the
  // current pose: the LEE tip stays at the vessel origin.
  void updateBasePlacement();
  // The host's internal camera put at the LEE camera; clears cameraDirty.
  void placeCamera();
  void openControlDialog();
  // The input boxes for all joint targets and for one joint's target.
  void openJointTargetsBox();
  void openSingleJointBox();
  // The LEE the operator works with, and its light: the arm has one of each.
  ostrel::LEESystem& operatingLee() { return *lee; }
  LightEmitter& operatingLeeLight() { return *leeLight; }
  // Stored configurations and targets. Sets are numbered 1 to 4 and joints 1
  // (SY) to 6 (WR), as the operator counts them; other numbers change nothing.
  void storeArmSet(int set);
  void recallArmSet(int set);
  void setJointTarget(int joint, double value);
  void setAllJointTargets(const std::vector<double>& values);
  void pruneEmptyArmSets();

  // Joint sequences: the entry box (targets fixed when it opens), the start
  // with the typed code (one decimal digit per step), the abort, the
  // post-step bookkeeping and the work on one step.
  void beginJointSequenceEntry();
  void startJointSequence(int code);
  void abortJointSequence();
  void runJointSequence();
  void stepJointSequence(int step);

  // The vessel's state, in declaration order; other parts of the module read
  // and write it by these names.
  std::unique_ptr<SubsystemDirector<Ostrel>> director;  // owns the LEE
  ostrel::LEESystem* lee = nullptr;                     // owned by the director
  ATTACHMENTHANDLE mountAttachment = nullptr;           // the arm hangs on its module by it
  // Carried by the wrist roll: tip point P, P + (0, 0, 1), P + (0, -1, 0),
  // the camera point and the light point (mesh frame).
  std::array<VECTOR3, 5> wristPoints{{{-0.188, 0.665, 5.43},
                                      {-0.188, 0.665, 6.43},
                                      {-0.188, -0.335, 5.43},
                                      {-0.188, 0.907, 4.729},
                                      {-0.188, 1.005, 4.72}}};
  VECTOR3 eePos{15.9, 0.7, 0.59};  // LEE tip from the shoulder-yaw pivot, shoulder frame
  VECTOR3 eeDir{1, 0, 0};
  VECTOR3 eeUp{0, 1, 0};
  VECTOR3 eePosDisplay{0, 0, 0};  // inches
  VECTOR3 eeAttDisplay{0, 0, 0};  // pitch, yaw, roll
  ostrel::JointAngles jointAngle;
  bool poseDirty = false;                     // joints changed since the readouts were refreshed
  bool jointsMoved = true;                    // joints changed since forward kinematics last ran
  bool cameraDirty = false;                   // the camera must be placed again
  std::array<std::int16_t, 6> jointKeyCmd{};  // -1, 0, +1 per joint
  std::uint16_t armSpeed = 1;                 // 1, 2, 5 or 10
  int refFrame = 0;                           // 0 EE frame, 1 shoulder frame
  LightEmitter* leeLight = nullptr;           // owned by the host
  VECTOR3 keyTrans{0, 0, 0};                  // cursor-key translation command
  VECTOR3 dlgTrans{0, 0, 0};                  // one-shot dialog commands
  VECTOR3 dlgRot{0, 0, 0};
  bool dlgTransPending = false;
  bool dlgRotPending = false;
  bool grappleInRange = false;
  VECTOR3 meshShift{0, 0, 0};  // total shift applied to the meshes
  int soundId = -1;
  MESHHANDLE armMesh = nullptr;
  UINT armMeshIndex = 0;
  std::array<UINT, 6> jointAnim{};  // by joint code
  bool showGrapplePoints = false;
  std::array<THRUSTER_HANDLE, 12> inputThruster{};
  PROPELLANT_HANDLE inputPropellant = nullptr;
  std::array<ostrel::JointAngles, 4> armSet{};
  ostrel::JointAngles jointTarget;
  ostrel::JointAngles seqTarget;
  std::array<bool, 4> armSetValid{};
  std::array<int, 6> seqCode{};
  int seqIndex = 0;
  bool seqStepDone = false;
  bool seqRunning = false;
  bool dialogOpened = false;
  bool dialogRequested = false;
  bool speedTextDirty = true;
  bool lightTextDirty = true;
  double dialogDt = 0;  // simulation seconds between the dialog's last two timer ticks
  bool grappleTextDirty = false;

 private:
  // A rotation of the rig as handed to the host, with the group list it
  // points to: the host may refer to both for the vessel's lifetime.
  struct RigRotation {
    std::vector<UINT> groups;
    std::unique_ptr<MGROUP_ROTATE> rotation;
  };

  ANIMATIONCOMPONENT_HANDLE addRotation(UINT animation, RigRotation rotation, ANIMATIONCOMPONENT_HANDLE parent);
  void createInputThrusters();
  void refreshDialog();
  void updateGrappleInRange();

  std::vector<RigRotation> rigRotations;
};
