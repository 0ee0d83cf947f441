// The scene report with the station arm in focus: every vessel's points and
// what hangs where, and the arm's account of its LEEs, which must say what
// the Grapple command then does, for a payload in and out of tolerance and
// one that hangs on another vessel, without touching the status line. And
// the arm's telemetry, the figures its HUD shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "arm_telemetry.h"
#include "frame_math.h"
#include "grapple_scene.h"
#include "host_queries.h"
#include "OrbiterAPI.h"
#include "scene_report.h"
#include "status_line.h"
#include "tavrik_fixture.h"
#include "vessel_query.h"

namespace {

// A truss far below the arm, with the crate hanging on its fixture C0.
const char* const RACK_AND_CRATE =
    "Rack:StationTruss\n  STATUS Orbiting Earth\n  RPOS 0 -60 0\n  AROT 0 0 0\nEND\n"
    "Crate:Payload\n  STATUS Orbiting Earth\n  ATTACHED 0:0,Rack\nEND\n";

enum class Turn { none, aboutReference, aboutDirection };

MATRIX3 rotationAbout(const VECTOR3& axis, double degrees) {
  const VECTOR3 x = arm::rotateAboutAxis(axis, degrees * RAD, {1, 0, 0}),
                y = arm::rotateAboutAxis(axis, degrees * RAD, {0, 1, 0}),
                z = arm::rotateAboutAxis(axis, degrees * RAD, {0, 0, 1});
  return _M(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// The lines of `text` that start with `start`.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.compare(0, start.size(), start) == 0) found.push_back(line);
  return found;
}

class SceneReport : public TavrikTest {
 protected:
  // The arm on the truss's middle fixture, LEE2 free; the cargo free far
  // above, the crate hanging on the rack far below.
  void loadScene() {
    freshSimulation();
    loadScenarioText("BEGIN_SHIPS\n" + grapple_scene::truss() + grapple_scene::payload("Cargo", {0, 40, 0}) +
                     RACK_AND_CRATE + grapple_scene::armOnFixture(1) + "END_SHIPS\n");
    arm = object<tavrik::Tavrik>("Arm");
    sim().setFocus(vessel("Arm"));
    run(0.02);
  }
  arm::GrappleFrame leeFrame() { return arm::globalFrame(*arm, arm->operatingLee().payloadAttachment); }
  std::string grappleReport() { return host::askVessel(*vessel("Arm"), ARM_QUERY_GRAPPLE_REPORT).value_or(""); }

  // The free vessel `v` put so that its point P0 lies `gap` out from LEE2,
  // then turned by `degrees` about the LEE's reference or direction through
  // that point.
  void bringToLee(HostVessel& v, double gap, Turn turn, double degrees) {
    const arm::GrappleFrame lee = leeFrame();
    test_support::placeToMeet(v, *v.parentPoints.at(0), lee, gap);
    if (turn == Turn::none) return;
    const MATRIX3 rotation = rotationAbout(turn == Turn::aboutReference ? lee.rot : lee.dir, degrees);
    const VECTOR3 at = v.toGlobal(v.parentPoints[0]->pos);
    v.R = mul(rotation, v.R);
    v.pos = at + mul(rotation, v.pos - at);
  }
  // The crate brought to LEE2 by moving the rack it hangs on.
  void bringCrateToLee() {
    HostVessel& crate = *vessel("Crate");
    HostVessel& rack = *vessel("Rack");
    const MATRIX3 before = crate.R;
    const VECTOR3 was = crate.pos;
    bringToLee(crate, 0, Turn::none, 0);
    const MATRIX3 turn = mul(crate.R, transp(before));
    rack.R = mul(turn, rack.R);
    rack.pos = crate.pos + mul(turn, rack.pos - was);
    sim().placeAllChildren();
  }
};

TEST_F(SceneReport, ListsEveryVesselsPointsAndWhatHangsWhere) {
  loadScene();
  const std::string report = host::sceneReport(sim());
  EXPECT_EQ(report.rfind("Scene at 0.020 s\n\n", 0), 0u) << report;
  for (const char* line : {
           "Truss (class StationTruss) at (0.000, 0.000, 0.000) m, AROT 0.0 0.0 0.0\n"
           "  C0 \"GF\" at (0.000, 1.600, -12.000) m, facing (0.000, 1.000, 0.000), rotation reference (0.000, 0.000, "
           "1.000): free\n"
           "  C1 \"GF\" at (1.655, 1.600, 0.000) m, facing (0.000, 1.000, 0.000), rotation reference (0.000, 0.000, "
           "1.000): Arm hangs on it\n",
           "\nArm (class Tavrik) at (3.310, 18.810, 0.000) m, AROT 90.0 0.0 180.0\n"
           "  P0 \"GS\" at (1.655, 1.600, 0.000) m, facing (0.000, -1.000, 0.000), rotation reference (0.000, 0.000, "
           "1.000): hangs on Truss\n",
           "\n  C0 \"GF\" at (0.000, -58.400, -12.000) m, facing (0.000, 1.000, 0.000), rotation reference (0.000, "
           "0.000, 1.000): Crate hangs on it\n",
           "\nCrate (class Payload) at (0.000, -57.350, -12.000) m, AROT 0.0 0.0 180.0\n"
           "  P0 \"GS\" at (0.000, -58.400, -12.000) m, facing (0.000, -1.000, 0.000), rotation reference (0.000, "
           "0.000, 1.000): hangs on Rack\n",
           "\nGrapples of the focus vessel Arm:\nLEE1: holds Truss fixture C1, on which the arm hangs\n"
           "LEE2 (operating): nothing is in reach of LEE2 (nearest: Truss fixture C1 at 17.29 m; the limit is 0.5 m)\n",
       })
    EXPECT_NE(report.find(line), std::string::npos) << line << "\nin\n" << report;

  // Five candidates of LEE2's eight, nearest first.
  const std::vector<std::string> candidates = linesStartingWith(report.substr(report.find("LEE2")), "    ");
  ASSERT_EQ(candidates.size(), 5u) << report;
  double previous = 0;
  for (const std::string& candidate : candidates) {
    const double distance = std::stod(candidate.substr(candidate.find("\": ") + 3));
    EXPECT_GE(distance, previous) << candidate;
    previous = distance;
  }

  // The five closest pairs, nearest first, and the arm's base left out.
  const std::string clearance = report.substr(report.find("\nClearance, the closest pairs"));
  const std::vector<std::string> pairs = linesStartingWith(clearance, "  Arm link ");
  ASSERT_EQ(pairs.size(), 6u) << clearance;
  EXPECT_EQ(pairs[0].rfind("  Arm link 4 (elbow_housing) and Arm link 6 (yaw2_housing): 0.146 m, nearest points (", 0),
            0u)
      << clearance;
  EXPECT_EQ(pairs[5], "  Arm link 0 (LEE1_snare) and Truss: Arm hangs on Truss (its P0 on C1)") << clearance;
  EXPECT_EQ(clearance.find("Rack"), std::string::npos) << "the crate on its rack is no pair of the arm";

  sim().setFocus(vessel("Cargo"));
  EXPECT_NE(host::sceneReport(sim()).find("\nThe focus vessel Cargo gives no grapple report.\n"), std::string::npos);
}

struct VerdictCase {
  const char* what;
  const char* moved;  // brought to LEE2: Cargo itself, or Crate through its rack
  double gap;         // m
  Turn turn;
  double degrees;
  const char* verdict;    // LEE2's line
  const char* candidate;  // the moved vessel's candidate line, from its name on
  bool grapples;          // what the Grapple command then does
};

TEST_F(SceneReport, TheArmSaysWhatGrappleWouldDoAndWhy) {
  const VerdictCase cases[] = {
      {"in tolerance", "Cargo", 0, Turn::none, 0, "LEE2 (operating): Grapple would take Cargo point P0",
       "Cargo point P0 \"GS\": 0.00 m, angle error 0.0 deg, rotation error 0.0 deg: in tolerance", true},
      {"out of reach", "Cargo", 1.42, Turn::none, 0,
       "LEE2 (operating): nothing is in reach of LEE2 (nearest: Cargo point P0 at 1.42 m; the limit is 0.5 m)",
       "Cargo point P0 \"GS\": 1.42 m, angle error 0.0 deg, rotation error 0.0 deg: too far", false},
      {"turned off facing", "Cargo", 0, Turn::aboutReference, 14,
       "LEE2 (operating): Unable to grapple: Angle error: 166.000000 (nearest: Cargo point P0 at 0.00 m, 14.0 deg "
       "from facing LEE2; the limit is 11.5 deg)",
       "Cargo point P0 \"GS\": 0.00 m, angle error 14.0 deg, rotation error 0.0 deg: angle error too large", false},
      {"turned about the axis", "Cargo", 0, Turn::aboutDirection, 14,
       "LEE2 (operating): Unable to grapple: Rotation error: 14.000000 (nearest: Cargo point P0 at 0.00 m, 14.0 deg "
       "off the LEE's reference; the limit is 11.5 deg)",
       "Cargo point P0 \"GS\": 0.00 m, angle error 0.0 deg, rotation error 14.0 deg: rotation error too large", false},
      {"hanging on the rack", "Crate", 0, Turn::none, 0,
       "LEE2 (operating): Grapple would take Crate point P0 (it hangs on Rack: the LEE attaches it once it hangs on "
       "nothing)",
       "Crate point P0 \"GS\": 0.00 m, angle error 0.0 deg, rotation error 0.0 deg: in tolerance; hangs on Rack", true},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(c.what);
    loadScene();
    if (std::string(c.moved) == "Crate")
      bringCrateToLee();
    else
      bringToLee(*vessel(c.moved), c.gap, c.turn, c.degrees);
    std::snprintf(oapiDebugString(), arm::STATUS_LINE_SIZE, "untouched");
    const std::string report = grappleReport();
    EXPECT_STREQ(oapiDebugString(), "untouched");
    EXPECT_EQ(linesStartingWith(report, "LEE2"), std::vector<std::string>{c.verdict}) << report;
    EXPECT_NE(report.find("    " + std::string(c.candidate) + "\n"), std::string::npos) << report;
    EXPECT_EQ(arm->operatingLee().Grapple() != nullptr, c.grapples) << report;
  }
}

TEST_F(SceneReport, AHeldPayloadHangsOnTheLee) {
  loadScene();
  bringToLee(*vessel("Cargo"), 0, Turn::none, 0);
  ASSERT_NE(arm->operatingLee().Grapple(), nullptr);
  run(0.02);
  const std::string report = host::sceneReport(sim());
  EXPECT_NE(report.find("\nLEE2 (operating): holds Cargo point P0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nCargo (class Payload) at "), std::string::npos);
  EXPECT_NE(report.find(": hangs on Arm\n"), std::string::npos) << report;
  EXPECT_NE(report.find(": Cargo hangs on it\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\n  Arm link 7 (LEE2_snare) and Cargo: Cargo hangs on Arm (its P0 on C1)\n"), std::string::npos)
      << report;
}

// The answer holds the HUD's figures; the host's rates follow a joint its
// key turns; the LEEs' states follow what they hold.
TEST_F(SceneReport, TheTelemetryIsWhatTheHudShowsWithTheJointRates) {
  loadScene();
  host::TelemetryReader reader;
  ASSERT_TRUE(reader.read(*vessel("Arm"), sim().simTime()));
  arm->setJointTarget(2, 12.5);
  arm->keys.jointKeyCmd[tavrik::EP] = 1;
  for (int frame = 0; frame < 10; ++frame) run(0.02);
  const std::optional<host::ArmTelemetry> figures = reader.read(*vessel("Arm"), sim().simTime());
  arm->keys.jointKeyCmd[tavrik::EP] = 0;
  ASSERT_TRUE(figures);
  for (int joint = 0; joint < tavrik::JointAngles::count; ++joint) {
    EXPECT_DOUBLE_EQ(figures->angles[joint], arm->pose.jointAngle[joint]) << joint;
    EXPECT_DOUBLE_EQ(figures->targets[joint], arm->sets.jointTarget[joint]) << joint;
    // One degree a second at speed 1, over the last frame alone.
    EXPECT_NEAR(figures->rates[joint], joint == tavrik::EP ? 1.0 : 0.0, 1e-9) << joint;
  }
  EXPECT_EQ(figures->targets[1], 12.5);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(figures->eePosition[axis], arm->pose.eePosDisplay.data[axis], 1e-7);
    EXPECT_NEAR(figures->eeAttitude[axis], arm->pose.eeAttDisplay.data[axis], 1e-7);
  }
  EXPECT_EQ(figures->referenceFrame, arm->settings.refFrame);
  EXPECT_EQ(figures->lees, (std::vector<int>{2, 0}));  // LEE1 on the truss's fixture, LEE2 open
  bringToLee(*vessel("Cargo"), 0, Turn::none, 0);
  ASSERT_NE(arm->operatingLee().Grapple(), nullptr);
  EXPECT_EQ(reader.read(*vessel("Arm"), sim().simTime())->lees, (std::vector<int>{2, 1}));
  EXPECT_EQ(reader.read(*vessel("Truss"), sim().simTime()), std::nullopt) << "no arm";
}

}  // namespace
