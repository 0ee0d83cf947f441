// The pose, the readouts and the grapple check describe the joints as they
// are: from the first frame after loading, in the frame the joints turn
// (whether the host draws the arm or not), after a base switch and after a
// change of the reference frame.
#include <gtest/gtest.h>

#include <string>

#include "ee_readout.h"
#include "frame_math.h"
#include "grapple_scene.h"
#include "OrbiterAPI.h"
#include "tavrik/kinematics.h"
#include "tavrik/lee_system.h"
#include "tavrik_fixture.h"

using namespace tavrik;
using namespace grapple_scene;

namespace {

class PoseFreshnessTest : public TavrikTest {
 protected:
  // The arm's own lines, loaded after the truss.
  void loadArmLines(const std::string& lines) {
    freshSimulation();
    loadScenarioText("BEGIN_SHIPS\n" + truss() + "Arm:Tavrik\n  STATUS Orbiting Earth\n" + lines +
                     "END\n" + payload("Cargo", {0, 60, 0}) + "END_SHIPS\n");
    arm = object<tavrik::Tavrik>("Arm");
  }
  // The pose forward kinematics gives for the joints as they stand.
  void expectPoseOfTheJoints() {
    VECTOR3 pos, dir, up;
    forwardKinematics(arm->pose.jointAngle, pos, dir, up);
    EXPECT_TRUE(vectorNear(arm->pose.eePos, pos, 1e-12));
    EXPECT_TRUE(vectorNear(arm->pose.eeDir, dir, 1e-12));
    EXPECT_TRUE(vectorNear(arm->pose.eeUp, up, 1e-12));
  }
};

}  // namespace

TEST_F(PoseFreshnessTest, TheFirstFrameShowsTheLoadedPose) {
  const struct {
    const char* lines;
    VECTOR3 inches;  // the HUD's position readout, EE frame
  } cases[] = {
      {"", {678.0, -65.0, 0.0}},
      {"  ARM_STATUS 10 20 30 -40 50 60 70\n", {18.0, 583.0, 105.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    loadArmLines(c.lines);
    // Before the first frame already: the first pre-step drives from it.
    expectPoseOfTheJoints();
    sim().step(0.02);
    expectPoseOfTheJoints();
    EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, c.inches, 0.5));
  }
}

TEST_F(PoseFreshnessTest, TheFirstCommandAfterLoadingIsSolvedFromTheLoadedPose) {
  loadArmLines("  ARM_STATUS 10 20 30 -40 50 60 70\n");
  const JointAngles loaded = arm->pose.jointAngle;
  arm->dialog.dlgTrans = {1, 0, 0};
  arm->dialog.dlgTransPending = true;
  arm->dialog.dialogDt = 0.05;
  sim().step(0.02);
  EXPECT_EQ(sim().statusLine().text().find("IK error"), std::string::npos) << sim().statusLine().text();
  EXPECT_NE(arm->pose.jointAngle[SY], loaded[SY]);
}

TEST_F(PoseFreshnessTest, APayloadWaitingAtTheFreeLeeCanBeGrappledFromTheFirstFrame) {
  loadArmLines("");
  placeToMeet(*vessel("Cargo"), 0, arm::globalFrame(*arm, arm->lee[1]->payloadAttachment));
  sim().step(0.02);
  EXPECT_TRUE(arm->pose.grappleInRange);
}

// Within a step the host has the arm where the step began; the arm finds its
// LEE where the step's finalising update will put it, to the bit.
TEST_F(PoseFreshnessTest, TheLeesGrappleFrameIsWhereTheEndOfTheStepPutsIt) {
  loadArmLines("  ATTACHED 0:1,Truss\n  ARM_STATUS 10 20 30 -40 50 60 70\n");
  sim().step(0.02);
  const ATTACHMENTHANDLE lee2 = arm->lee[1]->payloadAttachment;
  const arm::GrappleFrame before = arm::globalFrame(*arm, lee2);
  setJoints(JointAngles{{15, 25, 35, -45, 55, 65, 75}});
  arm->updateBasePlacement();
  const arm::GrappleFrame found = arm::grappleFrameOf(*arm, lee2);
  EXPECT_TRUE(vectorNear(arm::globalFrame(*arm, lee2).pos, before.pos, 0)) << "the host has not placed the arm yet";
  sim().placeAllChildren();
  const arm::GrappleFrame placed = arm::globalFrame(*arm, lee2);
  EXPECT_FALSE(vectorNear(placed.pos, before.pos, 0.1));
  EXPECT_TRUE(vectorNear(found.pos, placed.pos, 0));
  EXPECT_TRUE(vectorNear(found.dir, placed.dir, 0));
  EXPECT_TRUE(vectorNear(found.rot, placed.rot, 0));
}

// The simulator moves no point of the arm's mesh before it draws the arm,
// after the post-steps, and never without a graphics client: what the arm
// places in the frame its elbow turns comes from that frame's joints.
class JointsTurningTest : public PoseFreshnessTest, public ::testing::WithParamInterface<bool> {
 protected:
  VECTOR3 pointPos(ATTACHMENTHANDLE point) { return static_cast<HostAttachment*>(point)->pos; }
  VECTOR3 pointDir(ATTACHMENTHANDLE point) { return static_cast<HostAttachment*>(point)->dir; }
};

TEST_P(JointsTurningTest, TheLeeAHeldPayloadTheViewTheLightAndTheReadoutsFollowInTheFrameTheyTurn) {
  options.visuals = GetParam();
  freshSimulation();
  loadScenarioText("BEGIN_SHIPS\n" + truss() + armOnFixture(1) + "Cargo:Payload\n  ATTACHED 0:1,Arm\nEND\nEND_SHIPS\n");
  arm = object<tavrik::Tavrik>("Arm");
  sim().step(0.02);
  arm->keys.jointKeyCmd[EP] = 1;
  sim().step(0.02);
  ASSERT_NE(arm->pose.jointAngle[EP], 0.0);

  VECTOR3 pos, dir, up;
  forwardKinematics(arm->pose.jointAngle, pos, dir, up);
  const ATTACHMENTHANDLE lee2 = arm->lee[1]->payloadAttachment;
  EXPECT_TRUE(vectorNear(arm::vesselToShoulder(pointPos(lee2) - pointPos(arm->lee[0]->baseAttachment)), pos, 1e-9));
  EXPECT_TRUE(vectorNear(arm::vesselToShoulder(pointDir(lee2)), dir, 1e-9));
  const HostVessel& truss = *vessel("Truss");
  const VECTOR3 lee2Global = armVessel().toGlobal(pointPos(lee2));
  EXPECT_NEAR(dist(lee2Global, truss.toGlobal(truss.childPoints[1]->pos)), length(pos), 1e-9);
  const HostVessel& cargo = *vessel("Cargo");
  EXPECT_TRUE(vectorNear(cargo.toGlobal(cargo.parentPoints[0]->pos), lee2Global, 1e-9));

  EXPECT_TRUE(vectorNear(arm::vesselToShoulder(armVessel().camera.direction), dir, 1e-9));
  EXPECT_TRUE(vectorNear(arm::vesselToShoulder(arm->leeLight[1]->GetDirection()), dir, 1e-9));
  // The readout's attitude matrix has the EE frame's axes as its columns.
  const VECTOR3 side = crossp(up, dir);
  const arm::EeReadout readout =
      arm::eeReadout({{dir.x, side.x, up.x, dir.y, side.y, up.y, dir.z, side.z, up.z}}, pos, arm->settings.refFrame);
  EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, readout.positionInches, 1e-6));
  EXPECT_TRUE(vectorNear(arm->pose.eeAttDisplay, readout.attitudeDegrees, 1e-6));
}

INSTANTIATE_TEST_SUITE_P(Tavrik, JointsTurningTest, ::testing::Bool(),
                         [](const auto& visuals) { return visuals.param ? "Drawn" : "NeverDrawn"; });

// After a switch the readouts count from the new base, as a fresh load of
// the switched arm shows them.
TEST_F(PoseFreshnessTest, TheReadoutsFollowABaseSwitch) {
  loadArmLines("  ATTACHED 0:0,Truss\n  ARM_STATUS 10 20 30 -40 50 60 70\n");
  sim().step(0.02);
  for (int end : {0, 1}) {
    arm->lee[end]->targetVessel = vessel("Truss")->object.get();
    arm->lee[end]->targetAttachment = vessel("Truss")->childPoints[end == 0 ? 0 : 2].get();
    arm->lee[end]->isGrappledToBase = true;
  }
  ASSERT_TRUE(arm->switchBase());
  sim().step(0.02);
  const VECTOR3 position = arm->pose.eePosDisplay;
  const VECTOR3 attitude = arm->pose.eeAttDisplay;

  loadArmLines("  ARM_STATUS 70 -60 50 -40 30 -20 10\n  ACTIVE_LEE 0\n");
  sim().step(0.02);
  EXPECT_TRUE(vectorNear(position, arm->pose.eePosDisplay, 1e-9));
  EXPECT_TRUE(vectorNear(attitude, arm->pose.eeAttDisplay, 1e-9));
}

TEST_F(PoseFreshnessTest, TheReadoutsFollowTheReferenceFrame) {
  loadArmLines("  ARM_STATUS 10 20 30 -40 50 60 70\n");
  sim().step(0.02);
  const VECTOR3 inEeFrame = arm->pose.eePosDisplay;
  sendKey(*arm, OAPI_KEY_LCONTROL, true);
  sendKey(*arm, OAPI_KEY_F, true);
  sendKey(*arm, OAPI_KEY_F, false);
  sendKey(*arm, OAPI_KEY_LCONTROL, false);
  ASSERT_EQ(arm->settings.refFrame, 1);
  sim().step(0.02);
  EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, arm::metresToInches(arm->pose.eePos), 1e-9));
  EXPECT_FALSE(vectorNear(arm->pose.eePosDisplay, inEeFrame, 1.0));
}
