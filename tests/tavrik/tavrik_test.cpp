// The station arm's set-up and the order of its per-frame work.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "control_dialog_ids.h"
#include "frame_math.h"
#include "OrbiterAPI.h"
#include "linked_module.h"
#include "simulation.h"
#include "tavrik/kinematics.h"
#include "tavrik/lee_system.h"
#include "tavrik/module_instance.h"
#include "tavrik/operator_interface.h"
#include "tavrik_fixture.h"

using namespace tavrik;

namespace {

// An arm built on a vessel record of its own, outside the simulation's list,
// so that construction and post-creation can be looked at one at a time.
class BareArm {
 public:
  // Calls the module's own entry point with a hand-filled record. The host never sees this vessel
  // in its list, so it runs no post-creation or frame steps on it; a test calls what it wants to
  // look at.
  BareArm() {
    record.name = "Bare";
    record.className = "Tavrik";
    arm = static_cast<tavrik::Tavrik*>(ovcInit(&record, 1));
  }
  // The body runs before the members are destroyed, so the record the arm was built on still
  // exists while ovcExit takes the arm down.
  ~BareArm() { ovcExit(arm); }
  // A copy would hold the same arm pointer, and both destructors would pass it to ovcExit.
  BareArm(const BareArm&) = delete;
  BareArm& operator=(const BareArm&) = delete;

  HostVessel record;
  tavrik::Tavrik* arm;
};

// Compares exactly, without a tolerance: the angles are expected to be untouched zeros, not
// results of arithmetic.
void expectAllZero(const JointAngles& angles) {
  for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(angles[joint], 0.0) << "joint " << joint;
}

const VECTOR3 ZERO{0, 0, 0};

// Truss fixtures for the LEEs to hold.
const std::string TRUSS =
    "Truss:StationTruss\n"
    "  STATUS Orbiting Earth\n"
    "  RPOS 0 0 0\n"
    "END\n";

}  // namespace

// Checks the constructor's work alone, with no scenario loaded and no post-creation run. A
// tolerance of 0 in vectorNear asks for the exact constants. The simulation is fetched before the
// arm is built because the log lines and the annotation the constructor makes are read back from
// it.
TEST_F(TavrikTest, ConstructionSetsUpTheVesselAndItsFields) {
  sim();
  BareArm bare;
  const tavrik::Tavrik& a = *bare.arm;
  const HostVessel& v = bare.record;

  EXPECT_EQ(v.emptyMass, 100.0);
  EXPECT_EQ(v.size, 10.0);
  EXPECT_TRUE(vectorNear(v.pmi, {18, 18, 0.1}, 0));
  EXPECT_TRUE(vectorNear(v.crossSections, {4.7, 4.4, 0.4}, 0));

  // The LEEs, added in order, each logged.
  const auto log = test_support::logTexts(sim().log());
  // Finding LEE1's line first and looking at the one right after it proves the order as well as
  // the presence. Both ASSERTs are needed before the step to the next entry, which would otherwise
  // run past the end of the log.
  const auto lee1Line = std::find(log.begin(), log.end(), "Added subsystem LEE1.");
  ASSERT_NE(lee1Line, log.end());
  ASSERT_NE(lee1Line + 1, log.end());
  EXPECT_EQ(*(lee1Line + 1), "Added subsystem LEE2.");
  for (int end = 0; end < 2; ++end) {
    const LEESystem& lee = *a.lee[end];
    EXPECT_EQ(lee.GetName(), end == 0 ? "LEE1" : "LEE2");
    EXPECT_EQ(lee.attachmentId, "GS");
    EXPECT_EQ(lee.targetVessel, nullptr);
    EXPECT_EQ(lee.targetAttachment, nullptr);
    EXPECT_FALSE(lee.isGrappledToBase);
    // Still pending here, with an empty payload name and index -1: no scenario has named anything
    // for the LEE to hold.
    EXPECT_TRUE(lee.resolvePending);
    EXPECT_EQ(lee.payloadName, "");
    EXPECT_EQ(lee.payloadIndex, -1);
  }

  // The arm mesh, seen from outside and from the cockpit, drawn in the external pass.
  ASSERT_EQ(v.meshes.size(), 1u);
  EXPECT_EQ(a.mesh.armMeshIndex, 0u);
  EXPECT_EQ(v.meshes[0].mesh, a.mesh.armMesh);
  EXPECT_EQ(v.meshes[0].visibility, 0x13);
  EXPECT_TRUE(vectorNear(v.meshes[0].offset, ZERO, 0));

  // The LEE lights.
  ASSERT_EQ(v.lights.size(), 2u);
  EXPECT_EQ(a.leeLight[0], v.lights[0].get());
  EXPECT_EQ(a.leeLight[1], v.lights[1].get());
  EXPECT_TRUE(vectorNear(a.leeLight[0]->GetPosition(), {0.828, 1.033, -8.217}, 0));
  EXPECT_TRUE(vectorNear(a.leeLight[0]->GetDirection(), {0, 0, -1}, 0));
  EXPECT_TRUE(vectorNear(a.leeLight[1]->GetPosition(), {-0.832, 1.033, 8.217}, 0));
  EXPECT_TRUE(vectorNear(a.leeLight[1]->GetDirection(), {0, 0, 1}, 0));
  for (const auto& light : v.lights) {
    const SpotLight* spot = light.get();
    EXPECT_EQ(spot->GetRange(), 20.0);
    EXPECT_EQ(spot->GetAttenuation()[0], 0.5);
    EXPECT_EQ(spot->GetAttenuation()[1], 1.25);
    EXPECT_EQ(spot->GetAttenuation()[2], 0.1);
    EXPECT_DOUBLE_EQ(spot->GetUmbra(), 52 * RAD);
    // The outer cone is 1.2 times the inner one: 52 * 1.2 = 62.4 degrees. Angles are compared with
    // EXPECT_DOUBLE_EQ because the conversion to radians may round.
    EXPECT_DOUBLE_EQ(spot->GetPenumbra(), 62.4 * RAD);
    EXPECT_EQ(spot->GetDiffuseColour().r, 0.949f);
    EXPECT_EQ(spot->GetDiffuseColour().g, 0.988f);
    EXPECT_EQ(spot->GetDiffuseColour().b, 1.0f);
    EXPECT_EQ(spot->GetDiffuseColour().a, 0.0f);
    const COLOUR4& specular = spot->GetSpecularColour();
    EXPECT_EQ(specular.r + specular.g + specular.b + specular.a, 0.0f);
    const COLOUR4& ambient = spot->GetAmbientColour();
    EXPECT_EQ(ambient.r + ambient.g + ambient.b + ambient.a, 0.0f);
  }

  // The camera-name annotation.
  ASSERT_EQ(sim().ops().annotations.size(), 1u);
  const HostAnnotation& note = *sim().ops().annotations[0];
  EXPECT_EQ(a.cameras.cameraNote, &note);
  EXPECT_TRUE(note.exclusive);
  EXPECT_EQ(note.size, 1.0);
  EXPECT_TRUE(vectorNear(note.colour, {1, 1, 1}, 0));
  EXPECT_EQ(note.box[0], 0.5);
  EXPECT_EQ(note.box[1], 0.05);
  EXPECT_EQ(note.box[2], 0.6);
  EXPECT_EQ(note.box[3], 0.15);

  EXPECT_TRUE(vectorNear(v.camera.direction, {0, 0, 1}, 0));

  // The rig: seven joints, the fold and four boom camera animations, all at
  // their initial states; no point lists for the host to carry.
  EXPECT_EQ(v.rig.count(), 12);
  // The first index is the working LEE, the second the joint counted from the base. Both rows name
  // the same seven animations in opposite order, so jointAnim[0][0] is jointAnim[1][6]: swapping
  // the base end reverses the chain without adding animations. State 0.5 is the middle of a
  // joint's travel, angle 0.
  for (int joint = 0; joint < JointAngles::count; ++joint) {
    EXPECT_EQ(a.jointAnim[0][joint], a.jointAnim[1][6 - joint]);
    EXPECT_EQ(v.rig.state(static_cast<int>(a.jointAnim[1][joint])), 0.5);
  }
  // The fold's state runs from 0 (closed) to 1 (open), so it starts at 1 to agree with foldState
  // below, while the centred joints and cameras start at 0.5.
  EXPECT_EQ(v.rig.state(static_cast<int>(a.fold.foldAnim)), 1.0);
  for (UINT anim : a.cameras.boomCamAnim) EXPECT_EQ(v.rig.state(static_cast<int>(anim)), 0.5);

  // The input thrusters: zero thrust, one group each, in the fixed type order.
  const THGROUP_TYPE expectedTypes[12] = {THGROUP_ATT_UP,       THGROUP_ATT_DOWN,      THGROUP_ATT_LEFT,
                                          THGROUP_ATT_RIGHT,    THGROUP_ATT_FORWARD,   THGROUP_ATT_BACK,
                                          THGROUP_ATT_PITCHUP,  THGROUP_ATT_PITCHDOWN, THGROUP_ATT_YAWLEFT,
                                          THGROUP_ATT_YAWRIGHT, THGROUP_ATT_BANKLEFT,  THGROUP_ATT_BANKRIGHT};
  ASSERT_EQ(v.propellants.size(), 1u);
  const HostPropellant* propellant = host::asPropellant(a.input.inputPropellant);
  EXPECT_EQ(propellant, v.propellants[0].get());
  EXPECT_EQ(propellant->maxMass, 1.0);
  EXPECT_EQ(propellant->mass, 1.0);
  EXPECT_EQ(propellant->efficiency, 1.0);
  ASSERT_EQ(v.thrusters.size(), 12u);
  ASSERT_EQ(v.thrusterGroups.size(), 12u);
  // Thruster i must sit alone in group i, as the group types are matched by index. With maxThrust
  // 0 the thrusters can never push the vessel; they only carry the level of the pilot's input.
  for (int i = 0; i < 12; ++i) {
    const HostThruster& thruster = *v.thrusters[i];
    EXPECT_EQ(a.input.inputThruster[i], &thruster);
    EXPECT_TRUE(vectorNear(thruster.pos, ZERO, 0));
    EXPECT_TRUE(vectorNear(thruster.dir, {1, 0, 0}, 0));
    EXPECT_EQ(thruster.maxThrust, 0.0);
    EXPECT_EQ(thruster.propellant, propellant);
    EXPECT_EQ(thruster.isp, 1.0);
    EXPECT_EQ(v.thrusterGroups[i]->type, expectedTypes[i]) << "group " << i;
    EXPECT_EQ(v.thrusterGroups[i]->thrusters, std::vector<HostThruster*>{host::asThruster(a.input.inputThruster[i])});
  }

  // Every field at its initial value.
  const arm::LeeMarks lee2 = a.wristMarks();
  // The marks are points, not directions: ahead lies 1 m from the tip along z (8.605 to 9.605) and
  // reference 1 m along y (0.703 to 1.703). Subtracting the tip gives the unit vectors.
  EXPECT_TRUE(vectorNear(lee2.tip, {-0.829, 0.703, 8.605}, 0));
  EXPECT_TRUE(vectorNear(lee2.ahead, {-0.829, 0.703, 9.605}, 0));
  EXPECT_TRUE(vectorNear(lee2.reference, {-0.829, 1.703, 8.605}, 0));
  EXPECT_TRUE(vectorNear(lee2.camera, {-0.826, 0.985, 8.217}, 0));
  EXPECT_TRUE(vectorNear(lee2.light, {-0.832, 1.033, 8.217}, 0));
  EXPECT_TRUE(vectorNear(a.pose.eePos, {15.9, 0.7, 0.59}, 0));
  EXPECT_TRUE(vectorNear(a.pose.eeDir, {1, 0, 0}, 0));
  EXPECT_TRUE(vectorNear(a.pose.eeUp, {0, 1, 0}, 0));
  EXPECT_TRUE(vectorNear(a.pose.eePosDisplay, ZERO, 0));
  EXPECT_TRUE(vectorNear(a.pose.eeAttDisplay, ZERO, 0));
  expectAllZero(a.pose.jointAngle);
  EXPECT_FALSE(a.pose.poseDirty);
  // Starts true although nothing has moved, so the first post-step computes the end effector's
  // pose from the angles. Until then eePos holds the constant checked above, which is not the pose
  // of the zero angles.
  EXPECT_TRUE(a.pose.jointsMoved);
  EXPECT_FALSE(a.pose.cameraDirty);
  // These index lee[], so 1 is LEE2 and 0 is LEE1: the arm starts standing on LEE1 and working
  // with LEE2.
  EXPECT_EQ(a.activeLee, 1);
  EXPECT_EQ(a.baseLee, 0);
  for (auto command : a.keys.jointKeyCmd) EXPECT_EQ(command, 0);
  EXPECT_EQ(a.settings.armSpeed, 1);
  EXPECT_EQ(a.settings.refFrame, 0);
  EXPECT_EQ(a.cameras.activeCamera, 0);
  for (double angle : a.cameras.boomCamAngle) EXPECT_EQ(angle, 0.0);
  for (bool held : a.cameras.boomCamKey) EXPECT_FALSE(held);
  const auto boomA = a.boomCamPoints(BOOM_A_CAMERA);
  const auto boomB = a.boomCamPoints(BOOM_B_CAMERA);
  // Each triple is the camera's place, a point 1 m along its view and a point 1 m along its
  // reference axis. For boom A the view goes from z -2.948 to -3.948; boom B looks the opposite
  // way, from 2.953 to 3.953.
  EXPECT_TRUE(vectorNear(boomA[0], {0.645, 0.081, -2.948}, 0));
  EXPECT_TRUE(vectorNear(boomA[1], {0.645, 0.081, -3.948}, 0));
  EXPECT_TRUE(vectorNear(boomA[2], {1.645, 0.081, -2.948}, 0));
  EXPECT_TRUE(vectorNear(boomB[0], {-0.645, 0.125, 2.953}, 0));
  EXPECT_TRUE(vectorNear(boomB[1], {-0.645, 0.125, 3.953}, 0));
  EXPECT_TRUE(vectorNear(boomB[2], {-1.645, 0.125, 2.953}, 0));
  EXPECT_EQ(a.cameras.cameraNoteTimer, 0.0);
  EXPECT_TRUE(vectorNear(a.keys.keyTrans, ZERO, 0));
  EXPECT_TRUE(vectorNear(a.dialog.dlgTrans, ZERO, 0));
  EXPECT_TRUE(vectorNear(a.dialog.dlgRot, ZERO, 0));
  EXPECT_FALSE(a.dialog.dlgTransPending);
  EXPECT_FALSE(a.dialog.dlgRotPending);
  EXPECT_FALSE(a.pose.grappleInRange);
  EXPECT_TRUE(vectorNear(a.mesh.meshShift, ZERO, 0));
  // -1 means no sound connection; post-creation makes it, not the constructor.
  EXPECT_EQ(a.soundId, -1);
  EXPECT_EQ(a.fold.foldState.action, AnimState::OPEN);
  EXPECT_EQ(a.fold.foldState.pos, 1.0);
  EXPECT_FALSE(a.settings.showGrapplePoints);
  for (const JointAngles& set : a.sets.armSet) expectAllZero(set);
  expectAllZero(a.sets.jointTarget);
  expectAllZero(a.sequence.seqTarget);
  for (bool valid : a.sets.armSetValid) EXPECT_FALSE(valid);
  for (int code : a.sequence.seqCode) EXPECT_EQ(code, 0);
  EXPECT_EQ(a.sequence.seqIndex, 0);
  EXPECT_FALSE(a.sequence.seqStepDone);
  EXPECT_FALSE(a.sequence.seqRunning);
  EXPECT_FALSE(a.dialog.dialogOpened);
  EXPECT_FALSE(a.dialog.dialogRequested);
  EXPECT_EQ(a.dialog.dialogDt, 0.0);
  EXPECT_FALSE(a.controlDialogIsOpen());
}

TEST_F(TavrikTest, ModuleEntryPoints) {
  loadArm();
  EXPECT_EQ(moduleInstance, armVessel().module->instance());
  // The compiler's date form: month abbreviation, day, year.
  char month[4] = {};
  int day = 0, year = 0;
  // The width in %3s leaves room for the terminating zero in month[4]. Asking for 3 conversions
  // stops the test before it judges a day or year that was never read.
  ASSERT_EQ(std::sscanf(ModuleDate(), "%3s %d %d", month, &day, &year), 3) << ModuleDate();
  EXPECT_NE(std::strstr("JanFebMarAprMayJunJulAugSepOctNovDec", month), nullptr) << month;
  EXPECT_TRUE(day >= 1 && day <= 31);
  EXPECT_GE(year, 2024);
  ovcExit(nullptr);  // does nothing
}

// Covers what only post-creation can add to the constructed arm. The expected positions of the new
// points are left out, since placing the arm on its base moves them.
TEST_F(TavrikTest, PostCreationConnectsSoundCreatesLeePointsAndPushesTheBoomCameras) {
  loadArm();
  EXPECT_EQ(arm->soundId, 0);
  // The lookup gives a pointer, null if the option was never set, so the test tells an option
  // switched off from one left alone.
  const bool* option7 = sim().sound().option(arm->soundId, 7);
  ASSERT_NE(option7, nullptr);
  EXPECT_FALSE(*option7);

  // Each LEE's two points, in LEE order (the base placement moves them).
  const HostVessel& v = armVessel();
  ASSERT_EQ(v.parentPoints.size(), 2u);
  ASSERT_EQ(v.childPoints.size(), 2u);
  for (int end = 0; end < 2; ++end) {
    // Each LEE owns one point of each kind at its own index: the parent point by which the arm
    // hangs on something, and the child point on which a payload hangs.
    EXPECT_EQ(arm->lee[end]->baseAttachment, v.parentPoints[end].get());
    EXPECT_EQ(arm->lee[end]->payloadAttachment, v.childPoints[end].get());
    for (const HostAttachment* point : {v.parentPoints[end].get(), v.childPoints[end].get()}) {
      EXPECT_EQ(point->id, "GS");
      EXPECT_FALSE(point->loose);
    }
  }
  EXPECT_EQ(host::asPropellant(arm->input.inputPropellant)->mass, 1.0);

  // Tilt 0 sits one degree off the modelled pose; pan 0 on it.
  // (States count the spans as the simulator stores them, floats.)
  EXPECT_NEAR(state(arm->cameras.boomCamAnim[tavrik::Tavrik::BOOM_A_TILT_ANIM]), 92.0 / 182.0, 1e-7);
  EXPECT_NEAR(state(arm->cameras.boomCamAnim[tavrik::Tavrik::BOOM_B_TILT_ANIM]), 92.0 / 182.0, 1e-7);
  EXPECT_EQ(state(arm->cameras.boomCamAnim[tavrik::Tavrik::BOOM_A_PAN_ANIM]), 0.5);
  // No angles were loaded, so none were pushed.
  for (UINT anim : arm->jointAnim[1]) EXPECT_EQ(state(anim), 0.5);
}

TEST_F(TavrikTest, WithoutTheSoundServiceTheArmMakesNoSoundCalls) {
  // Must be set before loadArm, which creates the arm and runs the post-creation that looks for
  // the service.
  options.soundService = false;
  loadArm();
  EXPECT_EQ(arm->soundId, -1);
  EXPECT_EQ(sim().sound().option(0, 7), nullptr);
}

// Runs the same loaded angle through post-creation with and without the dirty flag. The flag alone
// decides: a clean pose leaves the animation at 0.5 even though jointAngle says 30.
TEST_F(TavrikTest, PostCreationPushesLoadedAnglesOnlyWhenThePoseIsDirty) {
  sim();
  for (bool dirty : {false, true}) {
    BareArm bare;
    tavrik::Tavrik& a = *bare.arm;
    // Swaps the ends by hand, before post-creation reads them, so the angles go out through row 0
    // of jointAnim, the reversed chain.
    a.activeLee = 0;
    a.baseLee = 1;
    a.pose.jointAngle[SY] = 30;
    a.pose.poseDirty = dirty;
    // Called directly because the host does not know this vessel and will not call it.
    a.clbkPostCreation();
    // With LEE2 the base, SY is the mesh's yaw 2 turned the other way.
    EXPECT_NEAR(bare.record.rig.state(static_cast<int>(a.jointAnim[0][SY])), dirty ? 1 - 310.0 / 560 : 0.5, 1e-7);
    EXPECT_EQ(bare.record.rig.state(static_cast<int>(a.jointAnim[0][SR])), 0.5);
  }
}

TEST_F(TavrikTest, PreStepSwitchesTheNavigationModesOffEveryStep) {
  loadArm();
  sim().step(0.02);
  sim().step(0.02);
  // Seven modes in each of two steps. Switching them off once, rather than every step, would stop
  // the count at 7.
  EXPECT_EQ(armVessel().deactivatedNavmodes, 14);
}

TEST_F(TavrikTest, FoldMotionRunsWhileTheFoldGatesTheDrive) {
  loadArm();
  // Sets the fold moving and queues both kinds of drive input, a held joint key and a pending
  // dialog translation. Neither may act until the fold is fully open.
  arm->fold.foldState = {AnimState::CLOSING, 1.0};
  arm->keys.jointKeyCmd[SR] = 1;
  arm->dialog.dlgTrans = {1, 0, 0};
  arm->dialog.dlgTransPending = true;
  arm->dialog.dialogDt = 0.05;
  run(1.0, 0.02);
  // The fold moves 0.1 a second, so one second of closing takes it from 1.0 to 0.9. The tolerance
  // covers the rounding summed over fifty steps.
  EXPECT_NEAR(arm->fold.foldState.pos, 0.9, 1e-12);
  EXPECT_EQ(arm->fold.foldState.action, AnimState::CLOSING);
  EXPECT_EQ(state(arm->fold.foldAnim), arm->fold.foldState.pos);
  EXPECT_EQ(arm->pose.jointAngle[SR], 0.0);
  EXPECT_TRUE(arm->dialog.dlgTransPending) << "the dialog's command waits";

  // Nine seconds would finish the closing; the tenth shows that the position stops at 0 and the
  // action changes to CLOSED. The drive stays blocked when the motion is over, not just during it.
  run(10.0, 0.02);
  EXPECT_EQ(arm->fold.foldState.action, AnimState::CLOSED);
  EXPECT_EQ(arm->fold.foldState.pos, 0.0);
  EXPECT_EQ(arm->pose.jointAngle[SR], 0.0);

  // Opening completes within a step, and that step drives the arm already.
  arm->fold.foldState = {AnimState::OPENING, 0.999};
  sim().step(0.02);
  EXPECT_EQ(arm->fold.foldState.action, AnimState::OPEN);
  EXPECT_EQ(arm->fold.foldState.pos, 1.0);
  EXPECT_DOUBLE_EQ(arm->pose.jointAngle[SR], 0.02);
  EXPECT_FALSE(arm->dialog.dlgTransPending);
}

TEST_F(TavrikTest, BothLeesOnBaseFixturesStopTheDriveButNotTheFoldOrTheCameraNote) {
  loadArm(TRUSS);
  const HostVessel& truss = *vessel("Truss");
  // Writes the LEE's fields directly instead of grappling, so the test needs no placement in reach
  // or tolerance. The fixtures belong to the truss and outlive the steps run here.
  const auto holdFixture = [&](int end, int fixture) {
    arm->lee[end]->targetVessel = truss.object.get();
    arm->lee[end]->targetAttachment = truss.childPoints[fixture].get();
    arm->lee[end]->isGrappledToBase = true;
  };
  holdFixture(0, 0);
  holdFixture(1, 1);
  arm->keys.jointKeyCmd[SY] = 1;
  // Longer than one step of 0.02 s and shorter than two, so the note must time out in the second
  // step, while the drive is stopped.
  arm->cameras.cameraNoteTimer = 0.03;
  // The call takes a plain char pointer, so the literal is passed as a writable copy.
  oapiAnnotationSetText(arm->cameras.cameraNote, arm::WritableCopy("LEE camera"));
  sim().step(0.02);
  sim().step(0.02);
  EXPECT_EQ(arm->pose.jointAngle[SY], 0.0);
  EXPECT_EQ(host::asAnnotation(arm->cameras.cameraNote)->text, "") << "the camera name still times out";

  // A LEE that only grappled a payload does not hold the arm.
  arm->lee[1]->isGrappledToBase = false;
  sim().step(0.02);
  EXPECT_DOUBLE_EQ(arm->pose.jointAngle[SY], 0.02);
}

TEST_F(TavrikTest, ReadoutsShowThePoseOfTheStep) {
  loadArm();
  arm->settings.refFrame = 1;
  // No key is down, yet this step must fill in the pose, because jointsMoved starts true. The
  // expected position is that of the arm with all angles at 0.
  sim().step(0.1);
  EXPECT_TRUE(vectorNear(arm->pose.eePos, {17.21, -1.655, 0}, 1e-12));
  // In reference frame 1 the displayed position is eePos itself, only in inches: 17.21 m shows as
  // about 677.6.
  EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, arm::metresToInches(arm->pose.eePos), 1e-12));

  // Speed 10 for 0.1 s turns SY by 1 degree. The pose is then worked out again from the resulting
  // angles and must match exactly, so a readout one step late would fail.
  arm->settings.armSpeed = 10;
  arm->keys.jointKeyCmd[SY] = 1;
  sim().step(0.1);
  VECTOR3 pos, dir, up;
  forwardKinematics(arm->pose.jointAngle, pos, dir, up);
  EXPECT_TRUE(vectorNear(arm->pose.eePos, pos, 0));
  EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, arm::metresToInches(pos), 1e-12));
  // The step has used up both flags; left set, they would make later steps repeat work for joints
  // that did not move.
  EXPECT_FALSE(arm->pose.poseDirty);
  EXPECT_FALSE(arm->pose.jointsMoved);
}

TEST_F(TavrikTest, PostStepKeepsTheOpenDialogCurrent) {
  loadArm();
  arm->openControlDialog();
  HWND dialog = arm->dialog.controlDialog.window;
  ASSERT_NE(dialog, nullptr);
  // Both helpers look the control up anew at each call, so they read what the last post-step left
  // there.
  const auto text = [&](int id) { return GetDlgItem(dialog, id)->text; };
  const auto enabled = [&](int id) { return GetDlgItem(dialog, id)->enabled; };

  sim().step(0.02);
  EXPECT_EQ(text(arm::control_dialog::SPEED_BUTTON), "Speed 1");
  EXPECT_EQ(text(arm::control_dialog::LIGHT_BUTTON), "OFF") << "the scenario has no LIGHT line";
  EXPECT_FALSE(enabled(arm::control_dialog::ABORT_BUTTON));
  // The LEE holds nothing and no target is in reach, so there is nothing to grapple or release.
  EXPECT_FALSE(enabled(arm::control_dialog::GRAPPLE_BUTTON));
  for (int recall : arm::control_dialog::RECALL_BUTTONS) EXPECT_FALSE(enabled(recall));

  // The texts follow the state, whatever changed it.
  const std::pair<int, const char*> speeds[] = {
      {2, "Speed 2"}, {5, "Speed 5"}, {10, "Speed 10"}, {3, "Speed 1"}, {1, "Speed 1"}};
  for (const auto& [speed, expected] : speeds) {
    arm->settings.armSpeed = static_cast<std::uint16_t>(speed);
    sim().step(0.02);
    EXPECT_EQ(text(arm::control_dialog::SPEED_BUTTON), expected) << "armSpeed " << speed;
  }
  arm->leeLight[1]->Activate(true);
  arm->settings.refFrame = 1;
  arm->settings.showGrapplePoints = true;
  sim().step(0.02);
  EXPECT_EQ(text(arm::control_dialog::LIGHT_BUTTON), "ON");
  EXPECT_EQ(text(arm::control_dialog::REF_FRAME_BUTTON), "Shoulder Frame");
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_POINTS_BUTTON), "Hide");

  arm->sequence.seqRunning = true;
  arm->pose.grappleInRange = true;  // no motion, so the post-step does not search again
  // One angle other than 0 is needed: a stored set with all angles at 0 loses its valid flag in
  // the post-step, and its recall button would stay disabled.
  arm->sets.armSet[2][EP] = 10;
  arm->sets.armSetValid[2] = true;
  sim().step(0.02);
  EXPECT_TRUE(enabled(arm::control_dialog::ABORT_BUTTON));
  EXPECT_TRUE(enabled(arm::control_dialog::GRAPPLE_BUTTON));
  EXPECT_TRUE(enabled(arm::control_dialog::RECALL_BUTTONS[2]));
  EXPECT_FALSE(enabled(arm::control_dialog::RECALL_BUTTONS[0]));

  // Whatever the LEE holds it can let go, in reach of a target or not.
  arm->pose.grappleInRange = false;
  // Any attachment that is not null counts as held, so the arm's own child point will do. With
  // grappleInRange off, the button can only be enabled by the holding.
  arm->lee[1]->targetAttachment = armVessel().childPoints[0].get();
  sim().step(0.02);
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_BUTTON), "Release");
  EXPECT_TRUE(enabled(arm::control_dialog::GRAPPLE_BUTTON));
  // Cleared by hand, as nothing was really attached. The button must go back to both the text and
  // the disabled state that follow from an empty LEE out of reach.
  arm->lee[1]->targetAttachment = nullptr;
  sim().step(0.02);
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_BUTTON), "Grapple");
  EXPECT_FALSE(enabled(arm::control_dialog::GRAPPLE_BUTTON));
}

TEST_F(TavrikTest, StoredStraightArmIsNotKept) {
  loadArm();
  // Both sets are marked valid, but set 0 has all angles at 0 and set 1 differs from it in a
  // single joint by half a degree. Only the wholly straight one may lose its flag.
  arm->sets.armSetValid = {true, true, false, false};
  arm->sets.armSet[1][WR] = 0.5;
  sim().step(0.02);
  EXPECT_FALSE(arm->sets.armSetValid[0]);
  EXPECT_TRUE(arm->sets.armSetValid[1]);
}

TEST_F(TavrikTest, ScenarioLinesReachTheHostAndTheLeeBlocks) {
  // Mixes a host line, a block for a LEE that exists but with a key it does not know, and a block
  // for a LEE that does not exist. Loading must get past both blocks and still apply RPOS.
  loadScenarioText(
      "BEGIN_SHIPS\n"
      "Arm:Tavrik\n"
      "  STATUS Orbiting Earth\n"
      "  RPOS 1 2 3\n"
      "  @SUBSYSTEM LEE2\n"
      "  SOMETHING 1\n"
      "  @ENDSUBSYSTEM\t\t;LEE2\n"
      "  @SUBSYSTEM LEE9\n"
      "  @ENDSUBSYSTEM\t\t;LEE9\n"
      "END\n"
      "END_SHIPS\n");
  EXPECT_TRUE(vectorNear(armVessel().pos, {1, 2, 3}, 0));
  const auto log = test_support::logTexts(sim().log());
  EXPECT_NE(std::find(log.begin(), log.end(), "Skip block"), log.end());

  const std::string saved = saveScenarioText();
  // One unbroken string down to END, so the unknown key and the LEE9 block cannot have been
  // written back. Both LEEs write their block even when they hold nothing.
  const std::string expectedTail =
      "@SUBSYSTEM LEE1\n"
      "@ENDSUBSYSTEM\t\t;LEE1\n"
      "@SUBSYSTEM LEE2\n"
      "@ENDSUBSYSTEM\t\t;LEE2\n"
      "END\n";
  // Later searches start from the arm's header, so a match in an earlier part of the saved
  // scenario cannot satisfy them.
  const size_t header = saved.find("Arm:Tavrik\n");
  ASSERT_NE(header, std::string::npos);
  const size_t tail = saved.find(expectedTail, header);
  ASSERT_NE(tail, std::string::npos) << saved;
  EXPECT_NE(saved.find("  RPOS", header), std::string::npos);
  EXPECT_LT(saved.find("  RPOS", header), tail) << "the host's lines come first";
}
