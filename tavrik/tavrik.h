// The station arm vessel: a seven-joint arm with a latching end effector
// (LEE) at each end, either of which can be the base through which the
// station carries it, a foldable boom pair with two pan-and-tilt cameras, and
// a camera and a spot light at each LEE.
//
// The host owns the object from ovcInit to ovcExit and calls its callbacks on
// its one thread. Work that follows from a change is not done by the code
// that makes the change: that code sets a flag (poseDirty, jointsMoved,
// cameraDirty, the dialog text flags) and the post-step does the work.
//
// Units: lengths in metres, angles in degrees. Frames as in frame_math.h:
// the rig's points are in the mesh frame, the end-effector pose in the
// shoulder frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "joint_angles.h"
#include "orbiter_api.h"
#include "subsystem.h"

class LEESystem;

class Tavrik : public VESSEL3 {
 public:
  Tavrik(OBJHANDLE hVessel, int flightModel);
  ~Tavrik() override;
  Tavrik(const Tavrik&) = delete;
  Tavrik& operator=(const Tavrik&) = delete;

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
  // constructor); drives one joint (index counted from the base LEE), refusing
  // angles beyond +-270 deg; pushes boomCamAngle to the boom cameras.
  void defineAnimations();
  bool setJoint(int joint, double angle);
  void applyCameraAnimations();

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

  // Meshes, LEE attachment points and lights placed for the current base and
  // pose.
  void updateBasePlacement();
  // Hands the base role to the active LEE while both LEEs hold station
  // fixtures; false, and nothing changed, otherwise.
  bool switchBase();
  // The pre-step's boom camera motion while a camera key is held.
  void turnBoomCamera(double step);
  // The host's internal camera put at the chosen view; clears cameraDirty.
  void placeCamera();
  void openControlDialog();
  // The input boxes for all joint targets and for one joint's target.
  void openJointTargetsBox();
  void openSingleJointBox();
  // The free LEE the operator works with, and its light.
  LEESystem& operatingLee() { return *lee[activeLee]; }
  LightEmitter& operatingLeeLight() { return *leeLight[activeLee]; }
  // Stored configurations and targets. Sets are numbered 1 to 4 and joints 1
  // (SR) to 7 (WR), as the operator counts them; other numbers change nothing.
  void storeArmSet(int set);
  void recallArmSet(int set);
  // The value held within +-270 deg; a value that is not a number changes nothing.
  void setJointTarget(int joint, double value);
  // Targets SR, SY ... in turn, as many as given (at most seven), unclamped;
  // reading stops at the first value that is not finite.
  void setAllJointTargets(const std::vector<double>& values);
  // Stored configurations that hold the straight arm are not kept.
  void pruneEmptyArmSets();

  // Joint sequences: the entry box (targets fixed when it opens), the start
  // with the typed code (one decimal digit per step), the abort, the
  // post-step bookkeeping and the work on one step.
  void beginJointSequenceEntry();
  void startJointSequence(int code);
  void abortJointSequence();
  void runJointSequence();
  void stepJointSequence(int step);

  // Slots of boomCamAngle and of boomCamAnim.
  enum BoomCamAngle { BOOM_A_PAN, BOOM_A_TILT, BOOM_B_PAN, BOOM_B_TILT };
  enum BoomCamAnimation { BOOM_A_TILT_ANIM, BOOM_A_PAN_ANIM, BOOM_B_TILT_ANIM, BOOM_B_PAN_ANIM };

  // The vessel's state, in declaration order; other parts of the module read
  // and write it by these names.
  std::unique_ptr<SubsystemDirector<Tavrik>> director;  // owns the LEEs
  std::array<LEESystem*, 2> lee{};                      // LEE1, LEE2; owned by the director
  // Carried by the wrist roll: tip point P, P + (0, 0, 1), P + (0, 1, 0), the
  // LEE2 camera point and the LEE2 light point (mesh frame).
  std::array<VECTOR3, 5> wristPoints{{{-0.829, 0.703, 8.605},
                                      {-0.829, 0.703, 9.605},
                                      {-0.829, 1.703, 8.605},
                                      {-0.826, 0.985, 8.217},
                                      {-0.832, 1.033, 8.217}}};
  VECTOR3 eePos{15.9, 0.7, 0.59};  // free LEE tip from the base LEE tip, shoulder frame
  VECTOR3 eeDir{1, 0, 0};
  VECTOR3 eeUp{0, 1, 0};
  VECTOR3 eePosDisplay{0, 0, 0};  // inches
  VECTOR3 eeAttDisplay{0, 0, 0};  // pitch, yaw, roll
  tavrik::JointAngles jointAngle;
  bool poseDirty = false;                     // joints changed since the readouts were refreshed
  bool jointsMoved = true;                    // joints changed since forward kinematics last ran
  bool cameraDirty = false;                   // the camera must be placed again
  int activeLee = 1;                          // the free, operating LEE
  int baseLee = 0;                            // always 1 - activeLee
  std::array<std::int16_t, 7> jointKeyCmd{};  // -1, 0, +1 per joint
  std::uint16_t armSpeed = 1;                 // 1, 2, 5 or 10
  int refFrame = 0;                           // 0 EE frame, 1 shoulder frame
  std::array<LightEmitter*, 2> leeLight{};    // owned by the host
  int activeCamera = 0;                       // 0 LEE, 1 Boom A, 2 Boom B
  std::array<double, 4> boomCamAngle{};       // by BoomCamAngle
  std::array<bool, 4> boomCamKey{};           // tilt up, tilt down, pan left, pan right
  // Camera position, position + view direction, position + up (mesh frame).
  std::array<VECTOR3, 3> boomACamPoints{{{0.645, 0.081, -2.948}, {0.645, 0.081, -3.948}, {1.645, 0.081, -2.948}}};
  std::array<VECTOR3, 3> boomBCamPoints{{{-0.645, 0.125, 2.953}, {-0.645, 0.125, 3.953}, {-1.645, 0.125, 2.953}}};
  std::array<UINT, 4> boomCamAnim{};  // by BoomCamAnimation
  NOTEHANDLE cameraNote = nullptr;    // the camera's name on screen
  double cameraNoteTimer = 0;         // seconds until the name is cleared
  VECTOR3 keyTrans{0, 0, 0};          // cursor-key translation command
  VECTOR3 dlgTrans{0, 0, 0};          // one-shot dialog commands
  VECTOR3 dlgRot{0, 0, 0};
  bool dlgTransPending = false;
  bool dlgRotPending = false;
  bool grappleInRange = false;
  VECTOR3 meshShift{0, 0, 0};  // total shift applied to the meshes
  int soundId = -1;
  MESHHANDLE armMesh = nullptr;
  UINT armMeshIndex = 0;
  // Joint animations by activeLee: jointAnim[1][i] turns the mesh joint of
  // mesh order i, jointAnim[0][i] is jointAnim[1][6 - i].
  std::array<std::array<UINT, 7>, 2> jointAnim{};
  UINT foldAnim = 0;
  AnimState foldState{AnimState::OPEN, 1.0};
  bool showGrapplePoints = false;
  std::array<THRUSTER_HANDLE, 12> inputThruster{};
  PROPELLANT_HANDLE inputPropellant = nullptr;
  std::array<tavrik::JointAngles, 4> armSet{};
  tavrik::JointAngles jointTarget;
  tavrik::JointAngles seqTarget;
  std::array<bool, 4> armSetValid{};
  std::array<int, 7> seqCode{};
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

  // Adds a rotation of mesh groups of the arm mesh by `degrees` at full
  // travel of `animation`, under `parent`.
  ANIMATIONCOMPONENT_HANDLE rotateGroups(UINT animation, std::vector<UINT> groups, const VECTOR3& pivot,
                                         const VECTOR3& axis, double degrees, ANIMATIONCOMPONENT_HANDLE parent);
  // Makes the host carry `count` of the vessel's own points along with
  // `parent`: a rotation of 0 deg on an animation of its own, never set.
  void carryPoints(VECTOR3* points, UINT count, const VECTOR3& pivot, ANIMATIONCOMPONENT_HANDLE parent);
  ANIMATIONCOMPONENT_HANDLE addRotation(UINT animation, RigRotation rotation, ANIMATIONCOMPONENT_HANDLE parent);
  void createInputThrusters();
  void moveFold(double step);
  void countDownCameraNote(double step);
  bool bothLeesHoldBase() const;
  void refreshDialog();
  void updateGrappleInRange();

  std::vector<RigRotation> rigRotations;
};
