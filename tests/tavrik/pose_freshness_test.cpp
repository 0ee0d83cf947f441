// The pose, the readouts and the grapple check describe the joints as they
// are: from the first frame after loading, after a base switch and after a
// change of the reference frame.
#include <gtest/gtest.h>

#include <string>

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
    arm = object<Tavrik>("Arm");
  }
  // The pose forward kinematics gives for the joints as they stand.
  void expectPoseOfTheJoints() {
    VECTOR3 pos, dir, up;
    forwardKinematics(arm->jointAngle, pos, dir, up);
    EXPECT_TRUE(vectorNear(arm->eePos, pos, 1e-12));
    EXPECT_TRUE(vectorNear(arm->eeDir, dir, 1e-12));
    EXPECT_TRUE(vectorNear(arm->eeUp, up, 1e-12));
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
    EXPECT_TRUE(vectorNear(arm->eePosDisplay, c.inches, 0.5));
  }
}

TEST_F(PoseFreshnessTest, TheFirstCommandAfterLoadingIsSolvedFromTheLoadedPose) {
  loadArmLines("  ARM_STATUS 10 20 30 -40 50 60 70\n");
  const JointAngles loaded = arm->jointAngle;
  arm->dlgTrans = {1, 0, 0};
  arm->dlgTransPending = true;
  arm->dialogDt = 0.05;
  sim().step(0.02);
  EXPECT_EQ(sim().statusLine().text().find("IK error"), std::string::npos) << sim().statusLine().text();
  EXPECT_NE(arm->jointAngle[SY], loaded[SY]);
}

TEST_F(PoseFreshnessTest, APayloadWaitingAtTheFreeLeeCanBeGrappledFromTheFirstFrame) {
  loadArmLines("");
  placeToMeet(*vessel("Cargo"), 0, arm::globalFrame(*arm, arm->lee[1]->payloadAttachment));
  sim().step(0.02);
  EXPECT_TRUE(arm->grappleInRange);
}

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
  const VECTOR3 position = arm->eePosDisplay;
  const VECTOR3 attitude = arm->eeAttDisplay;

  loadArmLines("  ARM_STATUS 70 -60 50 -40 30 -20 10\n  ACTIVE_LEE 0\n");
  sim().step(0.02);
  EXPECT_TRUE(vectorNear(position, arm->eePosDisplay, 1e-9));
  EXPECT_TRUE(vectorNear(attitude, arm->eeAttDisplay, 1e-9));
}

TEST_F(PoseFreshnessTest, TheReadoutsFollowTheReferenceFrame) {
  loadArmLines("  ARM_STATUS 10 20 30 -40 50 60 70\n");
  sim().step(0.02);
  const VECTOR3 inEeFrame = arm->eePosDisplay;
  sendKey(*arm, OAPI_KEY_LCONTROL, true);
  sendKey(*arm, OAPI_KEY_F, true);
  sendKey(*arm, OAPI_KEY_F, false);
  sendKey(*arm, OAPI_KEY_LCONTROL, false);
  ASSERT_EQ(arm->refFrame, 1);
  sim().step(0.02);
  EXPECT_TRUE(vectorNear(arm->eePosDisplay, metresToInches(arm->eePos), 1e-9));
  EXPECT_FALSE(vectorNear(arm->eePosDisplay, inEeFrame, 1.0));
}
