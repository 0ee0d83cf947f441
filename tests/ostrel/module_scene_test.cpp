// The module arm on its module, end to end through the host: the mount point
// stays on the module's point while the arm body moves against the module,
// and a grappled payload moves with the LEE tip, in the very frame the joints
// turn.
#include <gtest/gtest.h>

#include <string>

#include "ee_readout.h"
#include "frame_math.h"
#include "grapple_search.h"
#include "host_vessel.h"
#include "ostrel/geometry.h"
#include "ostrel/kinematics.h"
#include "ostrel/lee_system.h"
#include "ostrel_fixture.h"
#include "payload_scene.h"
#include "text_files.h"

using namespace ostrel;

namespace {

const char* const MODULE =
    "Module:StationModule\n"
    "  STATUS Orbiting Earth\n"
    "  RPOS 0 0 0\n"
    "  AROT 0 0 0\n"
    "END\n";
// Floating away until the test puts it in front of the LEE.
const std::string CARGO = test_support::payload("Cargo", {30, 0, 0});

class OnModule : public OstrelTest {
 protected:
  void SetUp() override {
    OstrelTest::SetUp();
    loadArm(MODULE + CARGO, "  ATTACHED 0:0,Module\n");
    run(0.02);
  }
  VECTOR3 global(const HostVessel& v, const HostAttachment& point) { return v.toGlobal(point.pos); }
  VECTOR3 mountGlobal() { return arm::globalFrame(*arm, arm->mountAttachment).pos; }
  VECTOR3 modulePointGlobal() {
    const HostVessel& module = *vessel("Module");
    return global(module, *module.childPoints.at(0));
  }
  VECTOR3 cargoPinGlobal() {
    const HostVessel& cargo = *vessel("Cargo");
    return global(cargo, *cargo.parentPoints.at(0));
  }
  arm::GrappleFrame leeFrame() { return arm::globalFrame(*arm, arm->lee->payloadAttachment); }
};

TEST_F(OnModule, TheArmHangsByItsMountOnTheModulesPoint) {
  EXPECT_EQ(armVessel().parent(), vessel("Module"));
  EXPECT_TRUE(vectorNear(mountGlobal(), modulePointGlobal(), 1e-9));
  // The straight arm reaches along the module's z, its LEE tip 9.413 m
  // beyond the shoulder.
  EXPECT_TRUE(vectorNear(leeFrame().pos, VECTOR3{-0.435, 2.446, 9.413} + vessel("Module")->pos, 1e-9));
  EXPECT_TRUE(vectorNear(leeFrame().dir, {0, 0, 1}, 1e-9));
  EXPECT_TRUE(vectorNear(leeFrame().rot, {0, -1, 0}, 1e-9));
}

TEST_F(OnModule, AGrappledPayloadMovesWithTheTipWhileTheMountStaysOnTheModule) {
  // The payload's pin 0.2 m beyond the tip, facing it: within reach.
  HostVessel& cargo = *vessel("Cargo");
  test_support::placeToMeet(cargo, *cargo.parentPoints.at(0), leeFrame(), 0.2);
  arm->pose.poseDirty = true;
  run(0.02);
  ASSERT_TRUE(arm->pose.grappleInRange);
  ASSERT_NE(arm->lee->Grapple(), nullptr);
  run(0.02);
  ASSERT_EQ(arm->GetAttachmentStatus(arm->lee->payloadAttachment), static_cast<OBJHANDLE>(vessel("Cargo")));
  const VECTOR3 armBefore = armVessel().pos;
  const VECTOR3 cargoBefore = vessel("Cargo")->pos;

  arm->settings.armSpeed = 10;
  arm->keys.jointKeyCmd[SY] = 1;
  arm->keys.jointKeyCmd[SP] = -1;
  run(2.0);
  arm->keys.jointKeyCmd = {};
  run(0.02);

  EXPECT_TRUE(vectorNear(mountGlobal(), modulePointGlobal(), 1e-9));
  EXPECT_GT(dist(armVessel().pos, armBefore), 1.0) << "the arm body moves against the module";
  EXPECT_GT(dist(vessel("Cargo")->pos, cargoBefore), 1.0);
  EXPECT_TRUE(vectorNear(cargoPinGlobal(), leeFrame().pos, 1e-9));
}

// The simulator moves no point of the arm's mesh before it draws the arm,
// after the post-steps, and never without a graphics client: what the arm
// places in the frame its elbow turns comes from that frame's joints.
class JointsTurningTest : public OstrelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JointsTurningTest, TheLeeAHeldPayloadTheViewTheLightAndTheReadoutsFollowInTheFrameTheyTurn) {
  options.visuals = GetParam();
  loadArm(MODULE + std::string("Cargo:Payload\n  ATTACHED 0:0,Arm\nEND\n"), "  ATTACHED 0:0,Module\n");
  run(0.02);
  arm->keys.jointKeyCmd[EP] = 1;
  run(0.02);
  ASSERT_NE(arm->pose.jointAngle[EP], 0.0);

  VECTOR3 pos, pointing, up;
  forwardKinematics(arm->pose.jointAngle, pos, pointing, up);
  const Point lee = pointOf(arm->lee->payloadAttachment);
  const Point mount = pointOf(arm->mountAttachment);
  const VECTOR3 shoulderOrigin = mount.pos + (SY_POS - MOUNT_POS);
  EXPECT_TRUE(vectorNear(arm::vesselToShoulder(lee.pos - shoulderOrigin), pos, 1e-9));
  EXPECT_TRUE(vectorNear(arm::vesselToShoulder(lee.dir), pointing, 1e-9));
  EXPECT_TRUE(vectorNear(arm::vesselToShoulder(lee.rot), up, 1e-9));
  const VECTOR3 leeGlobal = armVessel().toGlobal(lee.pos);
  const HostVessel& module = *vessel("Module");
  const VECTOR3 modulePoint = module.toGlobal(module.childPoints.at(0)->pos);
  EXPECT_NEAR(dist(leeGlobal, modulePoint), length(pos + arm::vesselToShoulder(SY_POS - MOUNT_POS)), 1e-9);
  const HostVessel& cargo = *vessel("Cargo");
  EXPECT_TRUE(vectorNear(cargo.toGlobal(cargo.parentPoints.at(0)->pos), leeGlobal, 1e-9));

  EXPECT_TRUE(vectorNear(arm::vesselToShoulder(armVessel().camera.direction), pointing, 1e-9));
  EXPECT_TRUE(vectorNear(arm::vesselToShoulder(arm->leeLight->GetDirection()), pointing, 1e-9));
  // The readout's attitude matrix: the pointing direction and the chain's up
  // vector, their components as (x, -y, -z), are its first and third columns.
  const VECTOR3 first{{pointing.x, -pointing.y, -pointing.z}};
  const VECTOR3 third{{up.x, -up.y, -up.z}};
  const VECTOR3 second = crossp(third, first);
  const arm::EeReadout readout =
      arm::eeReadout({{first.x, second.x, third.x, first.y, second.y, third.y, first.z, second.z, third.z}}, pos,
                     arm->settings.refFrame);
  EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, readout.positionInches, 1e-6));
  EXPECT_TRUE(vectorNear(arm->pose.eeAttDisplay, readout.attitudeDegrees, 1e-6));
}

INSTANTIATE_TEST_SUITE_P(Ostrel, JointsTurningTest, ::testing::Bool(),
                         [](const auto& visuals) { return visuals.param ? "Drawn" : "NeverDrawn"; });

}  // namespace

// The simulator applies a scenario's attachments before any post-creation:
// the arm makes its points as it is made, so a saved arm on its module with
// a payload on its LEE comes back whole.
TEST_F(OstrelTest, ASavedArmWithItsPayloadLoadsWithEveryAttachmentMade) {
  loadScenarioText("BEGIN_SHIPS\n" + std::string(MODULE) +
                   "Arm:Ostrel\n  STATUS Orbiting Earth\n  ATTACHED 0:0,Module\n"
                   "@SUBSYSTEM LEE\n  ATTACHED_PAYLOAD Cargo 0\n@ENDSUBSYSTEM\t\t;LEE\nEND\n"
                   "Cargo:Payload\n  STATUS Orbiting Earth\n  ATTACHED 0:0,Arm\nEND\nEND_SHIPS\n");
  arm = object<ostrel::Ostrel>("Arm");
  EXPECT_EQ(armVessel().parent(), vessel("Module"));
  EXPECT_EQ(vessel("Cargo")->parent(), &armVessel());
  run(0.02);
  EXPECT_EQ(arm->lee->targetAttachment, vessel("Cargo")->parentPoints.at(0).get());
  const std::string saved = saveScenarioText();
  const std::string cargo = test_support::savedVessel(saved, "Cargo:Payload");
  EXPECT_EQ(test_support::lineKeys(cargo), "STATUS RPOS RVEL AROT ATTACHED") << saved;
  EXPECT_NE(cargo.find("  ATTACHED 0:0,Arm\n"), std::string::npos) << saved;
}
