// The module arm's end effector: payloads only. It grapples, attaches and
// releases payloads, never a station's base fixture, and keeps its payload in
// its scenario block.
#include <gtest/gtest.h>

#include <string>

#include "grapple_search.h"
#include "host_vessel.h"
#include "ostrel/lee_system.h"
#include "ostrel_fixture.h"
#include "payload_scene.h"

using namespace ostrel;

namespace {

const std::string CARGO = test_support::payload("Cargo", {30, 0, 0});
const char* const TRUSS =
    "Truss:StationTruss\n"
    "  STATUS Orbiting Earth\n"
    "  RPOS -30 0 0\n"
    "  AROT 0 0 0\n"
    "END\n";

using test_support::placeToMeet;

class Lee : public OstrelTest {
 protected:
  arm::GrappleFrame leeFrame() { return arm::globalFrame(*arm, arm->lee->payloadAttachment); }
  OBJHANDLE heldOnLee() { return arm->GetAttachmentStatus(arm->lee->payloadAttachment); }
};

TEST_F(Lee, AStationFixtureInPerfectAlignmentIsNotGrappled) {
  loadArm(TRUSS);
  run(0.02);
  HostVessel& truss = *vessel("Truss");
  placeToMeet(truss, *truss.childPoints.at(1), leeFrame());
  EXPECT_EQ(arm->lee->Grapple(), nullptr);
  EXPECT_EQ(arm->lee->targetAttachment, nullptr);
}

TEST_F(Lee, APayloadIsGrappledAttachedOnTheNextStepAndReleased) {
  loadArm(CARGO);
  run(0.02);
  HostVessel& cargo = *vessel("Cargo");
  placeToMeet(cargo, *cargo.parentPoints.at(0), leeFrame());
  arm->poseDirty = true;
  run(0.02);
  EXPECT_TRUE(arm->grappleInRange);
  const OBJHANDLE grappled = arm->lee->Grapple();
  ASSERT_EQ(grappled, static_cast<OBJHANDLE>(&cargo));
  EXPECT_EQ(heldOnLee(), nullptr) << "attached by the next pre-step";
  run(0.02);
  EXPECT_EQ(heldOnLee(), grappled);
  EXPECT_NE(saveScenarioText().find("ATTACHED_PAYLOAD Cargo 0"), std::string::npos);

  arm->lee->Release();
  EXPECT_EQ(heldOnLee(), nullptr);
  EXPECT_EQ(arm->lee->targetAttachment, nullptr);
}

TEST_F(Lee, ReleaseWhilePendingDetachesNothingAndLeavesTheLeeFree) {
  loadArm(CARGO);
  run(0.02);
  HostVessel& cargo = *vessel("Cargo");
  placeToMeet(cargo, *cargo.parentPoints.at(0), leeFrame());
  ASSERT_NE(arm->lee->Grapple(), nullptr);
  arm->lee->Release();
  run(0.1);
  EXPECT_EQ(heldOnLee(), nullptr);
  EXPECT_EQ(arm->lee->targetAttachment, nullptr);
}

TEST_F(Lee, ABaseLineInTheBlockHasNoEffect) {
  loadArm(CARGO,
          "  RPOS 0 10 0\n"
          "@SUBSYSTEM LEE\n"
          "  ATTACHED_PAYLOAD Cargo 0\n"
          "  BASE\n"
          "@ENDSUBSYSTEM\t\t;LEE\n");
  run(0.02);
  HostVessel& cargo = *vessel("Cargo");
  EXPECT_EQ(arm->lee->targetAttachment, static_cast<ATTACHMENTHANDLE>(cargo.parentPoints.at(0).get()));
  EXPECT_EQ(heldOnLee(), static_cast<OBJHANDLE>(&cargo)) << "the restored payload is attached";
  const std::string saved = saveScenarioText();
  EXPECT_NE(saved.find("ATTACHED_PAYLOAD Cargo 0"), std::string::npos);
  EXPECT_EQ(saved.find("BASE"), std::string::npos);
}

}  // namespace
