// What both arm vessels are and do alike: the state they share with the same
// meaning, the fixed order of the post-step, joint and end-effector driving,
// stored configurations, joint sequences and the control dialog.
//
// An arm's vessel class derives from ArmVessel<itself, its kinematic chain,
// its module's instance handle> and supplies what differs between the arms:
//   turnJointAnimation(joint, state)  puts one joint's animation at `state`;
//   refreshReadouts(), updateBasePlacement(), updateGrappleInRange() and
//   placeCamera(), the post-step's work on a changed pose;
//   operatingLee() and operatingLeeLight(), the LEE the operator works with;
//   lees(), every LEE of the arm in order, as pointers;
//   cameraName(), the name of the camera the internal view looks through;
// and builds its rig through rotateGroups, naming the wrist roll that carries
// its LEE's marks with carryWristMarks.
//
// The host owns the object from ovcInit to ovcExit and calls its callbacks on
// its one thread. Work that follows from a change is not done by the code
// that makes the change: that code sets a flag (poseDirty, jointsMoved,
// cameraDirty) and the post-step does the work; it brings the open control
// dialog in step with whatever changed.
//
// Units: lengths in metres, angles in degrees. Frames as in frame_math.h:
// the rig's points are in the mesh frame, the end-effector pose in the
// shoulder frame.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arm_rig.h"
#include "arm_sets.h"
#include "arm_state.h"
#include "control_dialog_procedure.h"
#include "control_dialog_refresh.h"
#include "end_effector_command.h"
#include "grapple_report.h"
#include "host_queries.h"
#include "host_query_answer.h"
#include "ik_apply.h"
#include "input_thrusters.h"
#include "joint_animation.h"
#include "joint_drive.h"
#include "joint_limit.h"
#include "joint_sequence.h"
#include "joint_sequence_box.h"
#include "lee_marks.h"
#include "operator_commands.h"
#include "OrbiterAPI.h"
#include "subsystem.h"
#include "telemetry_line.h"

namespace arm {

template <class Derived, class Chain, HINSTANCE& moduleInstance>
class ArmVessel : public VESSEL3, public ControlDialogClient {
 public:
  using Angles = typename Chain::Angles;

  ArmVessel(const ArmVessel&) = delete;
  ArmVessel& operator=(const ArmVessel&) = delete;

  // Host callbacks both arms handle alike.
  void clbkPostStep(double simt, double simdt, double mjd) override;
  // The arm draws its display through the sketchpad only.
  void clbkRenderHUD(int /*mode*/, const HUDPAINTSPEC* /*hps*/, SURFHANDLE /*hTex*/) override {}
  // The host's questions (host_queries.h): the grapple report, why a
  // control of the dialog is disabled, and the telemetry; other messages get
  // the default.
  int clbkGeneric(int msgid, int prm, void* context) override;

  // What the control dialog touches (control_dialog_procedure.h).
  ControlDialogState& dialogState() override { return dialog; }
  int jointCount() const override { return Angles::count; }
  ControlDialogView dialogView() override;
  void toggleGrapple() override { arm::toggleGrapple(derived()); }
  void switchLeeLight() override { arm::switchLeeLight(derived()); }
  void switchReferenceFrame() override { arm::switchReferenceFrame(derived()); }
  void toggleGrapplePoints() override { arm::toggleGrapplePoints(derived()); }

  // Drives one joint (index by joint code), refusing angles beyond +-270 deg:
  // the one operation through which a joint angle changes at run time.
  bool setJoint(int joint, double angle);
  // Puts an animation of the arm's rig at `state`: the one way the arm moves
  // its mesh, so that the rig knows every state it poses from.
  void setAnimation(UINT animation, double state);
  // The marks of the LEE at the wrist's end (the station arm's LEE2), as the
  // joints stand now (mesh frame).
  LeeMarks wristMarks() const;

  // Joint-mode driving: the speed setting, the joint keys (each pre-step) and
  // one dialog joint button held over a timer tick of `elapsed` seconds.
  void cycleArmSpeed() override;
  void driveJointsFromKeys(double step);
  void driveJointFromButton(int joint, int direction, double elapsed) override;

  // End-effector driving (each pre-step) and the one-step inverse kinematics
  // toward a target pose in the shoulder frame.
  void commandEndEffector(double step);
  bool solveIK(const VECTOR3& targetPos, const VECTOR3& targetDir, const VECTOR3& targetUp);

  // The arm's own control dialog, opened by Ctrl + Space and by the first
  // post-step after a scenario asked for it; nothing happens while it is
  // open. Only this arm refreshes it and takes its commands.
  void openControlDialog();
  bool controlDialogIsOpen() const;
  // Brings the open dialog in step with the arm's state: every post-step,
  // and as the dialog opens.
  void refreshDialog() override;

  // Stored configurations and targets. Sets are numbered 1 to 4 and joints
  // from 1, as the operator counts them; other numbers change nothing.
  void storeArmSet(int set) override;
  void recallArmSet(int set) override;
  // The value held within +-270 deg; a value that is not a number changes nothing.
  void setJointTarget(int joint, double value);
  // Targets from the first joint on, as many as given (at most one per
  // joint), unclamped; reading stops at the first value that is not finite.
  void setAllJointTargets(const std::vector<double>& values);
  // Stored configurations that hold the straight arm are not kept.
  void pruneEmptyArmSets();

  // Joint sequences: the entry box (targets fixed when it opens), the start
  // with the typed code (one decimal digit per step), the abort, the
  // post-step bookkeeping and the work on one step.
  void beginJointSequenceEntry() override;
  void startJointSequence(int code);
  void abortJointSequence() override;
  void runJointSequence();
  void stepJointSequence(int step);

  // The state both arms share, in named parts (each says who writes it and
  // when); other parts of the module reach a field through its part, as in
  // pose.jointAngle.
  std::unique_ptr<SubsystemDirector<Derived>> director;  // owns the LEEs
  ArmPose<Angles> pose;
  KeyCommands<Angles::count> keys;
  OperatorSettings settings;
  ArmSets<Angles> sets;
  SequenceProgress<Angles> sequence;
  ControlDialogState dialog;
  InputThrusters input;  // made with the vessel
  ArmMesh mesh;
  int soundId = -1;  // the sound service's id for the vessel, made with it

 protected:
  // The mass properties. The arm then makes its director (which may know the
  // vessel only once the arm's part of it exists) and adds its LEEs to it.
  ArmVessel(OBJHANDLE hVessel, int flightModel);
  // The director deletes the LEEs with itself; everything else the vessel
  // holds (meshes, lights, the annotation) belongs to the host.
  ~ArmVessel() = default;

  // Makes a subsystem of the vessel from `arguments` after the director and
  // hands it to the director, which owns it from then on.
  template <class Part, class... Arguments>
  Part* addSubsystem(Arguments&&... arguments);
  // The global mesh `name` as the arm mesh, without offset, visible in every
  // view.
  void addArmMesh(const char* name);
  void createInputThrusters();

  // The post-creation work after the vessel's own attachment points: the
  // subsystems' post-creation, the input propellant, the angles read from
  // the scenario onto the animations, and the placement for the pose.
  void setUpSubsystemsAndPose();
  // The pre-step's start: the subsystems' pre-step, and the host's
  // navigation modes kept off.
  void beginPreStep(double simt, double simdt, double mjd);
  // The pre-step's driving: the joint keys, then the end effector.
  void driveArm(double step);

  // The rig on the arm mesh: see ArmRig.
  UINT createAnimation(double initialState);
  const RigRotation* rotateGroups(UINT animation, std::vector<UINT> groups, const VECTOR3& pivot,
                                  const VECTOR3& axis, double degrees, const RigRotation* parent);
  // The motion of the mesh frame under `rotation` at the states set.
  RigidMotion rigMotion(const RigRotation& rotation) const { return rig.motion(rotation); }
  // The wrist's LEE marks, `rest` as modelled, ride on `wristRoll`.
  void carryWristMarks(const RigRotation* wristRoll, const LeeMarks& rest);

  // Whether the scenario carries the DIALOG line: the arm's dialog is open,
  // or the scenario asked for it and the first post-step has not opened it yet.
  bool savesDialogLine() const {
    return controlDialogIsOpen() || (dialog.dialogRequested && !dialog.dialogOpened);
  }

 private:
  Derived& derived() { return static_cast<Derived&>(*this); }
  // A LEE of the arm as its grapple report sees it.
  template <class Lee>
  LeeGrappleState grappleState(Lee& lee);
  std::string grappleReport();
  TelemetryFigures telemetry();

  ArmRig rig;
  const RigRotation* wristRoll = nullptr;
  LeeMarks wristRest{};
  int readoutFrame = -1;  // the refFrame the readouts were last refreshed in; -1 never
};

namespace arm_vessel_detail {

constexpr double EMPTY_MASS = 100.0;                 // kg
constexpr double SIZE = 10.0;                        // m
constexpr VECTOR3 PRINCIPAL_MOMENTS{{18, 18, 0.1}};  // m^2, per unit mass
constexpr VECTOR3 CROSS_SECTIONS{{4.7, 4.4, 0.4}};   // m^2

constexpr int FIRST_NAVMODE = 1;
constexpr int LAST_NAVMODE = 7;

}  // namespace arm_vessel_detail

template <class Derived, class Chain, HINSTANCE& moduleInstance>
ArmVessel<Derived, Chain, moduleInstance>::ArmVessel(OBJHANDLE hVessel, int flightModel)
    : VESSEL3(hVessel, flightModel) {
  namespace detail = arm_vessel_detail;
  SetEmptyMass(detail::EMPTY_MASS);
  SetSize(detail::SIZE);
  SetPMI(detail::PRINCIPAL_MOMENTS);
  SetCrossSections(detail::CROSS_SECTIONS);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
template <class Part, class... Arguments>
Part* ArmVessel<Derived, Chain, moduleInstance>::addSubsystem(Arguments&&... arguments) {
  auto subsystem = std::make_unique<Part>(director.get(), std::forward<Arguments>(arguments)...);
  Part* const added = subsystem.get();
  director->AddSubsystem(std::move(subsystem));
  return added;
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::addArmMesh(const char* name) {
  mesh.armMesh = oapiLoadMeshGlobal(name);
  mesh.armMeshIndex = AddMesh(mesh.armMesh);
  SetMeshVisibilityMode(mesh.armMeshIndex, MESHVIS_ALWAYS | MESHVIS_EXTPASS);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::createInputThrusters() {
  input = addInputThrusters(*this);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::setUpSubsystemsAndPose() {
  director->PostCreation();
  SetPropellantMass(input.inputPropellant, 1.0);
  // Angles read from the scenario reach the animations here.
  if (pose.poseDirty) {
    for (int joint = 0; joint < Angles::count; ++joint) setJoint(joint, pose.jointAngle[joint]);
  }
  // The first pre-step drives the arm from its true pose, not the
  // placeholder; the first post-step refreshes the readouts and the grapple
  // check once every vessel is in place.
  Chain::forwardKinematics(pose.jointAngle, pose.eePos, pose.eeDir, pose.eeUp);
  pose.jointsMoved = false;
  derived().updateBasePlacement();
  pose.poseDirty = true;
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::beginPreStep(double simt, double simdt, double mjd) {
  director->PreStep(simt, simdt, mjd);
  for (int mode = arm_vessel_detail::FIRST_NAVMODE; mode <= arm_vessel_detail::LAST_NAVMODE; ++mode)
    DeactivateNavmode(mode);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::driveArm(double step) {
  driveJointsFromKeys(step);
  commandEndEffector(step);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::clbkPostStep(double simt, double simdt, double mjd) {
  if (dialog.dialogRequested && !dialog.dialogOpened) {
    openControlDialog();
    dialog.dialogOpened = true;
  }
  refreshDialog();
  runJointSequence();
  director->PostStep(simt, simdt, mjd);
  pruneEmptyArmSets();
  // The readouts show the pose of this step, in the frame the operator
  // chose, however the pose or the frame changed.
  if (pose.jointsMoved) {
    Chain::forwardKinematics(pose.jointAngle, pose.eePos, pose.eeDir, pose.eeUp);
    pose.jointsMoved = false;
  }
  if (pose.poseDirty || readoutFrame != settings.refFrame) {
    derived().refreshReadouts();
    readoutFrame = settings.refFrame;
  }
  if (pose.poseDirty) {
    derived().updateBasePlacement();
    derived().updateGrappleInRange();
    pose.poseDirty = false;
  }
  if (pose.cameraDirty) derived().placeCamera();
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
int ArmVessel<Derived, Chain, moduleInstance>::clbkGeneric(int msgid, int prm, void* context) {
  if (msgid == ARM_QUERY_GRAPPLE_REPORT) return answerHostQuery(context, grappleReport());
  if (msgid == ARM_QUERY_TELEMETRY) return answerHostQuery(context, telemetryLine(telemetry()));
  if (msgid == ARM_QUERY_DISABLED_REASON) {
    const std::string grappleRefusal = grappleVerdict(*this, grappleState(derived().operatingLee()));
    const std::string reason = disabledReason(dialogView(), prm, grappleRefusal);
    return reason.empty() ? 0 : answerHostQuery(context, reason);
  }
  if (msgid == ARM_QUERY_CAMERA_NAME) return answerHostQuery(context, derived().cameraName());
  return VESSEL3::clbkGeneric(msgid, prm, context);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
template <class Lee>
LeeGrappleState ArmVessel<Derived, Chain, moduleInstance>::grappleState(Lee& lee) {
  return {lee.GetName(),
          lee.payloadAttachment,
          lee.HeldTarget(),
          lee.HoldsFixture(),  // known once the held target is restored
          Lee::GRAPPLE_SCOPE,
          lee.NextTarget(Findings::Unsaid),
          &lee == &derived().operatingLee()};
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
std::string ArmVessel<Derived, Chain, moduleInstance>::grappleReport() {
  std::string report;
  for (auto* lee : derived().lees()) report += leeGrappleReport(*this, grappleState(*lee));
  return report;
}

// The readouts as the HUD shows them, refreshed by the last post-step.
template <class Derived, class Chain, HINSTANCE& moduleInstance>
TelemetryFigures ArmVessel<Derived, Chain, moduleInstance>::telemetry() {
  TelemetryFigures figures;
  for (int joint = 0; joint < Angles::count; ++joint) {
    figures.jointAngles.push_back(pose.jointAngle[joint]);
    figures.jointTargets.push_back(sets.jointTarget[joint]);
  }
  figures.eePosition = pose.eePosDisplay;
  figures.eeAttitude = pose.eeAttDisplay;
  figures.referenceFrame = settings.refFrame;
  for (auto* lee : derived().lees()) {
    const bool holds = lee->HeldTarget().vessel != nullptr;
    figures.lees.push_back(!holds ? LeeHold::Open : lee->HoldsFixture() ? LeeHold::BaseFixture : LeeHold::Payload);
  }
  return figures;
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
bool ArmVessel<Derived, Chain, moduleInstance>::setJoint(int joint, double angle) {
  assert(joint >= 0 && joint < Angles::count);
  if (!isWithinJointLimit(angle)) return false;
  derived().turnJointAnimation(joint, jointAnimationState(angle));
  pose.jointAngle[joint] = angle;
  pose.poseDirty = true;
  pose.cameraDirty = true;
  return true;
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::cycleArmSpeed() {
  settings.armSpeed = nextArmSpeed(settings.armSpeed);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::driveJointsFromKeys(double step) {
  const auto move = [this](int joint, double angle) { setJoint(joint, angle); };
  if (arm::driveJointsFromKeys(keys.jointKeyCmd, pose.jointAngle, settings.armSpeed, step, move))
    pose.jointsMoved = true;
}

// Called by the dialog between frames, so it moves joints whatever gates the
// pre-step.
template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::driveJointFromButton(int joint, int direction, double elapsed) {
  const auto move = [this](int movedJoint, double angle) { setJoint(movedJoint, angle); };
  arm::driveJointFromButton(pose.jointAngle, joint, direction, settings.armSpeed, elapsed, move);
  pose.jointsMoved = true;
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::commandEndEffector(double step) {
  arm::commandEndEffector(derived(), step);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
bool ArmVessel<Derived, Chain, moduleInstance>::solveIK(const VECTOR3& targetPos, const VECTOR3& targetDir,
                                                        const VECTOR3& targetUp) {
  return applyIkStep<Chain>(
      derived(), Chain::solveIkStep(pose.jointAngle, EePose{pose.eePos, pose.eeDir, pose.eeUp},
                                    EePose{targetPos, targetDir, targetUp}));
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::openControlDialog() {
  arm::openControlDialog(derived(), moduleInstance);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
bool ArmVessel<Derived, Chain, moduleInstance>::controlDialogIsOpen() const {
  return dialog.controlDialog.window != nullptr;
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::refreshDialog() {
  if (dialog.controlDialog.window) refreshControlDialog(dialog.controlDialog.window, dialogView());
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
ControlDialogView ArmVessel<Derived, Chain, moduleInstance>::dialogView() {
  return {sequence.seqRunning,
          pose.grappleInRange,
          sets.armSetValid,
          settings.armSpeed,
          derived().operatingLeeLight().IsActive(),
          derived().operatingLee().targetAttachment != nullptr,
          settings.refFrame,
          settings.showGrapplePoints};
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::storeArmSet(int set) {
  arm::storeArmSet(sets, set, pose.jointAngle);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::recallArmSet(int set) {
  arm::recallArmSet(sets, set);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::setJointTarget(int joint, double value) {
  arm::setJointTarget(sets.jointTarget, joint, value);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::setAllJointTargets(const std::vector<double>& values) {
  setTargetsInOrder(sets.jointTarget, values);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::pruneEmptyArmSets() {
  arm::pruneEmptyArmSets(sets);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::beginJointSequenceEntry() {
  // The sequence runs against the targets of this moment, whatever the
  // operator changes while it runs.
  sequence.seqTarget = sets.jointTarget;
  openSequenceBox(derived());
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::startJointSequence(int code) {
  startSequence(sequence, code);
}

// The arm stops where it is.
template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::abortJointSequence() {
  sequence.seqRunning = false;
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::runJointSequence() {
  const int step = advanceSequence(sequence);
  if (step >= 0) stepJointSequence(step);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::stepJointSequence(int step) {
  // armSpeed is read every frame, so a change takes effect at once.
  const double rate = settings.armSpeed * oapiGetSimStep();
  const SequenceStepOutcome outcome =
      workOnSequenceStep(sequence.seqCode[static_cast<std::size_t>(step)], pose.jointAngle, sequence.seqTarget, rate,
                         [this](int joint, double angle) { return setJoint(joint, angle); });
  if (outcome.moved) pose.jointsMoved = true;
  if (outcome.done) sequence.seqStepDone = true;
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::setAnimation(UINT animation, double state) {
  rig.setAnimation(*this, animation, state);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
LeeMarks ArmVessel<Derived, Chain, moduleInstance>::wristMarks() const {
  assert(wristRoll);
  return wristRest.movedBy(rig.motion(*wristRoll));
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
UINT ArmVessel<Derived, Chain, moduleInstance>::createAnimation(double initialState) {
  return rig.createAnimation(*this, initialState);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
const RigRotation* ArmVessel<Derived, Chain, moduleInstance>::rotateGroups(UINT animation, std::vector<UINT> groups,
                                                                           const VECTOR3& pivot, const VECTOR3& axis,
                                                                           double degrees,
                                                                           const RigRotation* parent) {
  return rig.rotateGroups(*this, mesh.armMeshIndex, animation, std::move(groups), pivot, axis, degrees, parent);
}

template <class Derived, class Chain, HINSTANCE& moduleInstance>
void ArmVessel<Derived, Chain, moduleInstance>::carryWristMarks(const RigRotation* roll, const LeeMarks& rest) {
  wristRoll = roll;
  wristRest = rest;
}

}  // namespace arm
