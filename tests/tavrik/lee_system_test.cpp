// The station arm's latching end effectors: the alignment test, the target
// search, grapple and release, the payload taken over once free, and the
// target kept across save and load.
#include "tavrik/lee_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "grapple_scene.h"
#include "OrbiterAPI.h"
#include "status_line.h"
#include "tavrik_fixture.h"

using namespace grapple_scene;

namespace {

class LeeSystemTest : public TavrikTest {
 protected:
  VESSEL& api(const std::string& name) { return *oapiGetVesselInterface(vessel(name)); }
  tavrik::LEESystem& activeLee() { return *arm->lee[arm->activeLee]; }
  arm::GrappleFrame activeFrame() { return arm::globalFrame(*arm, activeLee().payloadAttachment); }
  // Whether the log holds `line` followed by `next`.
  bool logHas(const std::string& line, const std::string& next) {
    const auto log = test_support::logTexts(sim().log());
    for (size_t i = 0; i + 1 < log.size(); ++i)
      if (log[i] == line && log[i + 1] == next) return true;
    return false;
  }
  bool logHas(const std::string& line) {
    const auto log = test_support::logTexts(sim().log());
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

const std::string CARGO_BLOCK_START = "Cargo:Payload\n  STATUS Orbiting Earth\n";

struct AlignmentCase {
  const char* what;
  double reach;      // m from the grapple position
  double facing;     // D . d
  double alignment;  // R . r
  bool passes;
  const char* statusLine;
};

}  // namespace

TEST_F(LeeSystemTest, AlignmentHoldsReachAndBothDirectionsToTheirTolerances) {
  loadArm(payload("Cargo", {0, 40, 0}));
  run(0.02);
  HostVessel& cargo = *vessel("Cargo");
  cargo.pos = {0, 0, 0};
  cargo.R = identity();
  const ATTACHMENTHANDLE point = api("Cargo").GetAttachmentHandle(true, 0);
  const AlignmentCase cases[] = {
      {"exactly in alignment", 0, -1, 1, true, ""},
      {"0.5 m away is out of reach, silently", 0.5, -0.97, 1, false, ""},
      {"0.499 m away is examined", 0.499, -1, 1, true, ""},
      {"17 deg from opposed", 0, -0.97, 1, false, "Unable to grapple: Angle error: 165.930132"},
      {"just within the direction tolerance", 0, -0.981, 1, true, ""},
      {"-0.98 misses by rounding", 0, -0.98, 1, false, "Unable to grapple: Angle error: 168.521659"},
      {"14 deg of rotation", 0, -1, 0.97, false, "Unable to grapple: Rotation error: 14.069868"},
      {"just within the rotation tolerance", 0, -1, 0.981, true, ""},
  };
  for (const AlignmentCase& c : cases) {
    const VECTOR3 d{std::sqrt(1 - c.facing * c.facing), 0, c.facing};
    const VECTOR3 r{0, c.alignment, std::sqrt(1 - c.alignment * c.alignment)};
    api("Cargo").SetAttachmentParams(point, {0, 0, 0}, d, r);
    oapiDebugString()[0] = '\0';
    EXPECT_EQ(activeLee().CheckAlignment(api("Cargo"), point, {c.reach, 0, 0}, {0, 0, 1}, {0, 1, 0}), c.passes)
        << c.what;
    EXPECT_STREQ(oapiDebugString(), c.statusLine) << c.what;
  }
}

// The status line says why the LEE cannot grapple only while it cannot: the
// arm takes its text back once the point is aligned, grappled or out of the
// search, and leaves alone whatever else the line holds by then.
TEST_F(LeeSystemTest, AlignmentTextLastsOnlyAsLongAsTheMisalignment) {
  loadArm(payload("Cargo", {0, 40, 0}));
  run(0.02);
  VESSEL& cargo = api("Cargo");
  const ATTACHMENTHANDLE point = cargo.GetAttachmentHandle(true, 0);
  arm::GrappleFrame aligned{};
  cargo.GetAttachmentParams(point, aligned.pos, aligned.dir, aligned.rot);
  const auto align = [&] { cargo.SetAttachmentParams(point, aligned.pos, aligned.dir, aligned.rot); };
  const auto search = [&] {
    arm->pose.poseDirty = true;
    run(0.02);
  };
  const auto moveAway = [&] {
    vessel("Cargo")->pos = {0, 40, 0};
    search();
  };
  struct Ending {
    const char* what;
    const char* writtenMeanwhile;  // by someone else; null for nothing
    std::function<void()> end;
    const char* line;
  };
  const Ending endings[] = {
      {"the point comes within tolerance", nullptr, [&] { align(), search(); }, ""},
      {"the point is grappled", nullptr,
       [&] {
         align();
         ASSERT_EQ(activeLee().Grapple(), vessel("Cargo"));
         activeLee().Release();
       },
       ""},
      {"the point leaves the search", nullptr, moveAway, ""},
      {"the line holds another text", "Saved", moveAway, "Saved"},
  };
  for (const Ending& e : endings) {
    align();
    placeToMeet(*vessel("Cargo"), 0, activeFrame());
    cargo.SetAttachmentParams(point, aligned.pos, aligned.dir * std::cos(20 * RAD) + aligned.rot * std::sin(20 * RAD),
                              aligned.rot);
    search();
    ASSERT_EQ(std::string(oapiDebugString()).rfind("Unable to grapple: Angle error: ", 0), 0u) << e.what;
    if (e.writtenMeanwhile) std::snprintf(oapiDebugString(), arm::STATUS_LINE_SIZE, "%s", e.writtenMeanwhile);
    e.end();
    EXPECT_STREQ(oapiDebugString(), e.line) << e.what;
  }
}

// Vessels are searched whose centre is closer than ten times their size;
// the payload's centre lies 1.05 m from its point.
TEST_F(LeeSystemTest, SearchSkipsVesselsTenSizesAwayOrFarther) {
  loadArm(payload("Cargo", {0, 40, 0}));
  run(0.02);
  placeToMeet(*vessel("Cargo"), 0, activeFrame());
  const struct {
    double size;
    bool found;
  } cases[] = {{0.105, false}, {0.1051, true}};
  for (const auto& c : cases) {
    vessel("Cargo")->size = c.size;
    VESSEL* target = nullptr;
    const ATTACHMENTHANDLE found = activeLee().FindTarget(arm::GrapplePoints::Payloads, target);
    EXPECT_EQ(found != nullptr, c.found) << "size " << c.size;
    EXPECT_EQ(target, c.found ? &api("Cargo") : nullptr) << "size " << c.size;
  }
}

TEST_F(LeeSystemTest, GrappleTakesAPayloadBeforeAFixtureAndElseChangesNothing) {
  loadArm(truss() + payload("Cargo", {0, 40, 0}));
  run(0.02);
  // The arm is free: its LEE2 is put on fixture 1 by moving the arm.
  HostAttachment& fixture = *vessel("Truss")->childPoints[1];
  placeToMeet(armVessel(), 1, arm::globalFrame(api("Truss"), &fixture));
  placeToMeet(*vessel("Cargo"), 0, activeFrame());

  EXPECT_EQ(activeLee().Grapple(), vessel("Cargo"));
  EXPECT_EQ(activeLee().targetVessel, &api("Cargo"));
  EXPECT_FALSE(activeLee().isGrappledToBase);
  EXPECT_FALSE(logHas("Grappled base PDGF"));

  // Released before it was taken: nothing to detach. The fixture is next.
  activeLee().Release();
  EXPECT_EQ(activeLee().targetAttachment, nullptr);
  vessel("Cargo")->pos = {0, 40, 0};
  EXPECT_EQ(activeLee().Grapple(), vessel("Truss"));
  EXPECT_EQ(activeLee().targetAttachment, &fixture);
  EXPECT_TRUE(activeLee().isGrappledToBase);
  EXPECT_TRUE(logHas("Grappled base PDGF"));

  // Nothing in reach: the LEE keeps what it had.
  armVessel().pos = {100, 0, 0};
  EXPECT_EQ(activeLee().Grapple(), nullptr);
  EXPECT_EQ(activeLee().targetAttachment, &fixture);
  EXPECT_TRUE(activeLee().isGrappledToBase);
}

// Through the host: the arm hangs on fixture 0 by LEE1; a payload on LEE2's
// grapple frame is taken at the next step, carried with the tip, and stays
// where it is let go.
TEST_F(LeeSystemTest, PayloadIsTakenAtTheNextStepCarriedAndLetGo) {
  loadScenarioText("BEGIN_SHIPS\n" + truss() + armOnFixture(0) + payload("Cargo", {0, 40, 0}) + "END_SHIPS\n");
  arm = object<tavrik::Tavrik>("Arm");
  run(0.02);
  HostAttachment& fixture = *vessel("Truss")->childPoints[0];
  ASSERT_EQ(armVessel().parent(), vessel("Truss"));
  EXPECT_EQ(arm->lee[0]->targetAttachment, &fixture);
  EXPECT_TRUE(arm->lee[0]->isGrappledToBase);
  EXPECT_TRUE(logHas("Found grappled object", "LEE1"));

  placeToMeet(*vessel("Cargo"), 0, activeFrame());
  ASSERT_EQ(activeLee().Grapple(), vessel("Cargo"));
  EXPECT_EQ(vessel("Cargo")->parent(), nullptr);
  run(0.02);
  EXPECT_EQ(vessel("Cargo")->parent(), &armVessel());

  setJoints(tavrik::JointAngles({10, 20, 30, -40, 50, 60, 70}));
  run(0.02);
  const arm::GrappleFrame fixtureFrame = arm::globalFrame(api("Truss"), &fixture);
  EXPECT_TRUE(vectorNear(arm::globalFrame(*arm, arm->lee[0]->baseAttachment).pos, fixtureFrame.pos, 1e-9));
  const arm::GrappleFrame tip = activeFrame();
  const arm::GrappleFrame pin = arm::globalFrame(api("Cargo"), api("Cargo").GetAttachmentHandle(true, 0));
  EXPECT_TRUE(vectorNear(pin.pos, tip.pos, 1e-9));
  EXPECT_TRUE(vectorNear(pin.dir, -tip.dir, 1e-9));

  activeLee().Release();
  const VECTOR3 letGo = vessel("Cargo")->pos;
  setJoints(tavrik::JointAngles({0, 0, 0, 0, 0, 0, 0}));
  run(0.1);
  EXPECT_EQ(vessel("Cargo")->parent(), nullptr);
  EXPECT_TRUE(vectorNear(vessel("Cargo")->pos, letGo, 0));
  EXPECT_EQ(activeLee().targetVessel, nullptr);
}

TEST_F(LeeSystemTest, PayloadHangingElsewhereIsTakenOnceLetGo) {
  loadArm(truss() + CARGO_BLOCK_START + "  ATTACHED 0:2,Truss\nEND\n");
  run(0.02);
  const ATTACHMENTHANDLE pinPoint = api("Cargo").GetAttachmentHandle(true, 0);
  placeToMeet(armVessel(), 1, arm::globalFrame(api("Cargo"), pinPoint));
  ASSERT_EQ(activeLee().Grapple(), vessel("Cargo"));
  run(0.1);
  EXPECT_EQ(vessel("Cargo")->parent(), vessel("Truss"));
  api("Truss").DetachChild(api("Truss").GetAttachmentHandle(false, 2));
  run(0.02);
  EXPECT_EQ(vessel("Cargo")->parent(), &armVessel());
}

// A payload with a name far beyond 255 characters, hanging on the truss
// while LEE2 waits for it.
const std::string LONG_NAME(300, 'C');

TEST_F(LeeSystemTest, BaseAndPayloadAreSavedWhole) {
  loadScenarioText("BEGIN_SHIPS\n" + truss() + armOnFixture(1) + LONG_NAME +
                   ":Payload\n  STATUS Orbiting Earth\n  ATTACHED 0:2,Truss\nEND\nEND_SHIPS\n");
  arm = object<tavrik::Tavrik>("Arm");
  run(0.02);
  activeLee().targetVessel = &api(LONG_NAME);
  activeLee().targetAttachment = api(LONG_NAME).GetAttachmentHandle(true, 0);
  const std::string saved = saveScenarioText();
  EXPECT_NE(saved.find("@SUBSYSTEM LEE1\n  ATTACHED_PAYLOAD Truss 1\n  BASE \n@ENDSUBSYSTEM"), std::string::npos)
      << saved;
  EXPECT_NE(saved.find("@SUBSYSTEM LEE2\n  ATTACHED_PAYLOAD " + LONG_NAME + " 0\n@ENDSUBSYSTEM"), std::string::npos)
      << saved;
}

// The base comes back from the host's attachment, the waiting payload from
// the saved name.
TEST_F(LeeSystemTest, BaseAndPayloadAreRestored) {
  loadScenarioText("BEGIN_SHIPS\n" + truss() + LONG_NAME +
                   ":Payload\n  STATUS Orbiting Earth\n  ATTACHED 0:2,Truss\nEND\n"
                   "Arm:Tavrik\n"
                   "  ATTACHED 0:1,Truss\n"
                   "  @SUBSYSTEM LEE1\n"
                   "  ATTACHED_PAYLOAD Truss 1\n"
                   "  BASE\n"
                   "  @ENDSUBSYSTEM\t\t;LEE1\n"
                   "  @SUBSYSTEM LEE2\n"
                   "  ATTACHED_PAYLOAD " +
                   LONG_NAME +
                   " 0\n"
                   "  @ENDSUBSYSTEM\t\t;LEE2\n"
                   "END\n"
                   "END_SHIPS\n");
  arm = object<tavrik::Tavrik>("Arm");
  run(0.02);
  EXPECT_TRUE(logHas("Found grappled object", "LEE1"));
  EXPECT_EQ(arm->lee[0]->targetAttachment, api("Truss").GetAttachmentHandle(false, 1));
  EXPECT_TRUE(arm->lee[0]->isGrappledToBase);
  EXPECT_EQ(arm->lee[1]->payloadName, LONG_NAME);
  EXPECT_EQ(arm->lee[1]->targetVessel, &api(LONG_NAME));
  EXPECT_EQ(arm->lee[1]->targetAttachment, api(LONG_NAME).GetAttachmentHandle(true, 0));
  EXPECT_FALSE(arm->lee[1]->isGrappledToBase);
  EXPECT_EQ(vessel(LONG_NAME)->parent(), vessel("Truss"));
}

TEST_F(LeeSystemTest, AMissingPayloadIsLoggedAndLeavesTheLeeFree) {
  loadScenarioText(
      "BEGIN_SHIPS\n"
      "Other:Payload\n  RPOS 0 40 0\nEND\n"
      "Arm:Tavrik\n"
      "  @SUBSYSTEM LEE2\n"
      "  ATTACHED_PAYLOAD Ghost 0\n"
      "  @ENDSUBSYSTEM\t\t;LEE2\n"
      "  @SUBSYSTEM LEE1\n"
      "  ATTACHED_PAYLOAD Other 7\n"
      "  BASE\n"
      "  @ENDSUBSYSTEM\t\t;LEE1\n"
      "END\n"
      "END_SHIPS\n");
  arm = object<tavrik::Tavrik>("Arm");
  run(0.02);
  EXPECT_TRUE(logHas("Could not find payload:", "Ghost"));
  // A point the named vessel does not have is no target either.
  EXPECT_TRUE(logHas("Could not find payload:", "Other"));
  for (const tavrik::LEESystem* lee : arm->lee) {
    EXPECT_EQ(lee->targetVessel, nullptr);
    EXPECT_EQ(lee->targetAttachment, nullptr);
  }
  // "BASE" alone decides nothing until the next grapple.
  EXPECT_TRUE(arm->lee[0]->isGrappledToBase);
}

// The saved value is "name index"; whatever else it holds leaves the LEE as
// it was, and never reaches beyond the text.
TEST(LeeSystemScenario, MalformedTargetsLeaveTheLeeAsItWas) {
  const struct {
    const char* keyword;
    const char* value;
    bool taken;
    const char* name;
    int index;
  } cases[] = {
      {"ATTACHED_PAYLOAD", " CargoA 2", true, "CargoA", 2},
      {"attached_payload", " CargoA 2 ", true, "CargoA", 2},
      {"ATTACHED_PAYLOAD", "   CargoA\t2", true, "CargoA", 2},
      {"ATTACHED_PAYLOAD", nullptr, true, "Old", 5},
      {"ATTACHED_PAYLOAD", " CargoA", true, "Old", 5},
      {"ATTACHED_PAYLOAD", " CargoA x", true, "Old", 5},
      {"ATTACHED_PAYLOAD", " Cargo A 2", true, "Old", 5},
      {"ATTACHED_PAYLOAD", " CargoA 2x", true, "Old", 5},
      {"ATTACHED_PAYLOAD", " CargoA -1", true, "Old", 5},
      {"ATTACHED_PAYLOAD", " CargoA 2147483648", true, "Old", 5},
      {"ATTACHED_PAYLOAD", " CargoA 99999999999999999999", true, "Old", 5},
      {"ATTACHED_PAYLOAD", " CargoA 2147483647", true, "CargoA", INT_MAX},
      {"ATTACHED_PAYLOA", " CargoA 2", false, "Old", 5},
      {"ACTIVE_LEE", " 1", false, "Old", 5},
  };
  for (const auto& c : cases) {
    tavrik::LEESystem lee(nullptr, "LEE1", "GS");
    lee.payloadName = "Old";
    lee.payloadIndex = 5;
    EXPECT_EQ(lee.ParseKeyValue(c.keyword, c.value), c.taken) << c.keyword << (c.value ? c.value : "(none)");
    EXPECT_EQ(lee.payloadName, c.name) << (c.value ? c.value : "(none)");
    EXPECT_EQ(lee.payloadIndex, c.index) << (c.value ? c.value : "(none)");
    EXPECT_FALSE(lee.isGrappledToBase);
  }
  tavrik::LEESystem lee(nullptr, "LEE1", "GS");
  EXPECT_TRUE(lee.ParseKeyValue("base", nullptr));
  EXPECT_TRUE(lee.isGrappledToBase);
}
