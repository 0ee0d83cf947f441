// The module arm's end effector: payloads only. It grapples, attaches and
// releases payloads, never a station's base fixture, and keeps its payload in
// its scenario block.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "grapple_search.h"
#include "host_queries.h"
#include "host_vessel.h"
#include "ostrel/lee_system.h"
#include "ostrel_fixture.h"
#include "payload_scene.h"
#include "vessel_query.h"

using namespace ostrel;

namespace {

// The cargo and the truss start 30 to either side, out of the LEE's reach, until a test moves one
// with placeToMeet.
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
  // Reads the host's record of the attachment, whereas targetAttachment is the LEE's own; between
  // a grapple and the next step the two differ.
  OBJHANDLE heldOnLee() { return arm->GetAttachmentStatus(arm->lee->payloadAttachment); }
  // An unanswered query becomes an empty text, which fails the comparisons instead of throwing.
  std::string grappleReport() { return host::askVessel(armVessel(), ARM_QUERY_GRAPPLE_REPORT).value_or(""); }
};

TEST_F(Lee, AStationFixtureInPerfectAlignmentIsNotGrappled) {
  loadArm(TRUSS);
  run(0.02);
  HostVessel& truss = *vessel("Truss");
  // With position and direction made exact, the kind of attachment point is the only ground left
  // for refusing.
  placeToMeet(truss, *truss.childPoints.at(1), leeFrame());
  EXPECT_EQ(arm->lee->Grapple(), nullptr);
  EXPECT_EQ(arm->lee->targetAttachment, nullptr);
}

TEST_F(Lee, APayloadIsGrappledAttachedOnTheNextStepAndReleased) {
  loadArm(CARGO);
  run(0.02);
  HostVessel& cargo = *vessel("Cargo");
  placeToMeet(cargo, *cargo.parentPoints.at(0), leeFrame());
  // Only the cargo has moved, not the arm, so the pose is marked dirty to have the next step
  // search for grapple points again.
  arm->pose.poseDirty = true;
  run(0.02);
  EXPECT_TRUE(arm->pose.grappleInRange);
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
  // Runs on with the cargo still aligned, so a request that survived the release would attach it
  // here.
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
  // Searches the entire saved scenario, so the ignored line must not reappear in any block.
  EXPECT_EQ(saved.find("BASE"), std::string::npos);
}

// The arm answers the host's questions: its one LEE judges payloads only,
// as Grapple does, and the dialog's abort button says why it is disabled.
// The status line says why the LEE cannot grapple only while it cannot: the
// arm takes its text back once the point is aligned or out of the search.
TEST_F(Lee, AlignmentTextIsTakenBackOnceThePointIsAlignedOrGone) {
  loadArm(CARGO);
  run(0.02);
  HostVessel& cargo = *vessel("Cargo");
  HostAttachment& point = *cargo.parentPoints.at(0);
  const VECTOR3 alignedDir = point.dir;
  const auto search = [&] {
    arm->pose.poseDirty = true;
    run(0.02);
  };
  // The two ways out of the refusal: the point turns back into line, or the cargo leaves the
  // search.
  const std::function<void()> endings[] = {[&] { point.dir = alignedDir; }, [&] { cargo.pos = {30, 0, 0}; }};
  for (const auto& end : endings) {
    // Restored before placing, because placeToMeet lines the cargo up by the point's current
    // direction; the tilt comes afterwards.
    point.dir = alignedDir;
    placeToMeet(cargo, point, leeFrame());
    // Tilts the direction 20 degrees towards the perpendicular rot vector. The squares of cosine
    // and sine, about 0.883 and 0.117, add up to 1, so it keeps unit length.
    point.dir = alignedDir * std::cos(20 * RAD) + point.rot * std::sin(20 * RAD);
    search();
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // measured angle that follows is left open.
    ASSERT_EQ(std::string(oapiDebugString()).rfind("Unable to grapple: Angle error: ", 0), 0u);
    end();
    search();
    EXPECT_STREQ(oapiDebugString(), "");
  }
}

TEST_F(Lee, ItTellsTheHostWhatItsLeeWouldGrappleAndWhy) {
  loadArm(CARGO + TRUSS);
  run(0.02);
  const std::string far = grappleReport();
  EXPECT_EQ(far.rfind("LEE (operating): nothing is in reach of LEE (nearest: Cargo point P0 at ", 0), 0u) << far;
  EXPECT_EQ(far.find("fixture"), std::string::npos) << far;

  HostVessel& truss = *vessel("Truss");
  placeToMeet(truss, *truss.childPoints.at(1), leeFrame());
  // The truss fixture is now far closer than the cargo, yet the report must still name the cargo's
  // point as nearest.
  EXPECT_EQ(grappleReport().rfind("LEE (operating): nothing is in reach of LEE (nearest: Cargo point P0 at ", 0), 0u)
      << "a fixture in alignment is no candidate";
  HostVessel& cargo = *vessel("Cargo");
  placeToMeet(cargo, *cargo.parentPoints.at(0), leeFrame());
  EXPECT_EQ(grappleReport().rfind("LEE (operating): Grapple would take Cargo point P0\n", 0), 0u) << grappleReport();
  ASSERT_NE(arm->lee->Grapple(), nullptr);
  run(0.02);
  // The whole text is compared here, so once something is held no search result may follow.
  EXPECT_EQ(grappleReport(), "LEE (operating): holds Cargo point P0\n");

  EXPECT_EQ(host::askVessel(armVessel(), ARM_QUERY_DISABLED_REASON, 1003), "no joint sequence runs");
  // No value means that there is no reason to give, as distinct from an empty reason.
  EXPECT_EQ(host::askVessel(armVessel(), ARM_QUERY_DISABLED_REASON, 1049), std::nullopt) << "never disabled";
}

TEST_F(Lee, ItNamesItsOneCameraToTheHost) {
  loadArm();
  EXPECT_EQ(host::askVessel(armVessel(), ARM_QUERY_CAMERA_NAME), "LEE camera");
}

}  // namespace
