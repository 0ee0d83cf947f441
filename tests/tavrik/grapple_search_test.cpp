// The grapple search among many candidates agrees with the search written
// plainly, one vessel and one point after another: the point found and the
// status line it leaves, for each side alone and for the station arm's
// in-range test, which runs the payload search and then the base search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "frame_math.h"
#include "grapple_scene.h"
#include "OrbiterAPI.h"
#include "status_line.h"
#include "tavrik/lee_system.h"
#include "tavrik_fixture.h"

namespace {

struct Found {
  VESSEL* vessel = nullptr;
  ATTACHMENTHANDLE point = nullptr;
};

double angleOfDot(double dot) { return std::acos(std::clamp(dot, -1.0, 1.0)) * DEG; }

// Every vessel in the host's order, every point of the side in order; a
// point in reach but out of alignment writes its message at once.
Found plainSearch(const VESSEL& own, const arm::GrappleFrame& lee, bool parentSide) {
  for (DWORD index = 0; index < oapiGetVesselCount(); ++index) {
    const OBJHANDLE handle = oapiGetVesselByIndex(static_cast<int>(index));
    if (handle == own.GetHandle()) continue;
    VECTOR3 centre{};
    oapiGetGlobalPos(handle, &centre);
    if (!(10 * oapiGetSize(handle) > dist(centre, lee.pos))) continue;
    VESSEL* candidate = oapiGetVesselInterface(handle);
    for (DWORD number = 0; number < candidate->AttachmentCount(parentSide); ++number) {
      const ATTACHMENTHANDLE point = candidate->GetAttachmentHandle(parentSide, number);
      const arm::GrappleFrame frame = arm::globalFrame(*candidate, point);
      if (!(dist(frame.pos, lee.pos) < 0.5)) continue;
      const double facing = dotp(lee.dir, frame.dir), along = dotp(lee.rot, frame.rot);
      if (!(std::fabs(-1 - facing) <= 0.02)) {
        std::snprintf(oapiDebugString(), arm::STATUS_LINE_SIZE, "Unable to grapple: Angle error: %f",
                      angleOfDot(facing));
      } else if (!(std::fabs(1 - along) <= 0.02)) {
        std::snprintf(oapiDebugString(), arm::STATUS_LINE_SIZE, "Unable to grapple: Rotation error: %f",
                      angleOfDot(along));
      } else {
        return {candidate, point};
      }
    }
  }
  return {};
}

// The rotation by `angle` (radians) about the unit axis k.
MATRIX3 rotationAbout(const VECTOR3& k, double angle) {
  const VECTOR3 x = arm::rotateAboutAxis(k, angle, {1, 0, 0}), y = arm::rotateAboutAxis(k, angle, {0, 1, 0}),
                z = arm::rotateAboutAxis(k, angle, {0, 0, 1});
  return _M(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

std::string trussNamed(const std::string& name) {
  return name + ":StationTruss\n  STATUS Orbiting Earth\n  RPOS 0 500 0\n  AROT 0 0 0\nEND\n";
}

const int PAYLOADS = 12, TRUSSES = 3, SCENES = 300;

class GrappleSearchTest : public TavrikTest {
 protected:
  void SetUp() override {
    TavrikTest::SetUp();
    // Trusses among the payloads: the two sides' messages interleave.
    std::string ships;
    for (int n = 0; n < PAYLOADS; ++n) {
      ships += grapple_scene::payload("P" + std::to_string(n), {0, 0, 1000});
      if (n % 4 == 1) ships += trussNamed("T" + std::to_string(n / 4));
    }
    loadArm(ships);
    run(0.02);
    lee = arm::globalFrame(*arm, activeLee().payloadAttachment);
  }
  tavrik::LEESystem& activeLee() { return *arm->lee[arm->activeLee]; }

  // Puts `point` of `v` near the LEE: up to 0.6 m from its tip, turned up
  // to 25 degrees from facing it, or, now and then, far out of the search.
  void strew(HostVessel& v, const HostAttachment& point) {
    std::uniform_real_distribution<double> unit(0, 1);
    if (unit(random) < farShare) {
      v.pos = {0, 0, 2000};
      return;
    }
    test_support::placeToMeet(v, point, lee);
    VECTOR3 axis{unit(random) - 0.5, unit(random) - 0.5, unit(random) - 0.5};
    axis = axis / length(axis);
    v.R = mul(rotationAbout(axis, unit(random) * 25 * RAD), v.R);
    const VECTOR3 offset = VECTOR3{unit(random) - 0.5, unit(random) - 0.5, unit(random) - 0.5} * 1.2;
    const VECTOR3 tip = lee.pos + (length(offset) < 0.6 ? offset : offset * 0.5);
    v.pos = tip - mul(v.R, point.pos);
  }
  void strewScene() {
    farShare = std::uniform_real_distribution<double>(0.5, 1)(random);
    for (int n = 0; n < PAYLOADS; ++n) {
      HostVessel& payload = *vessel("P" + std::to_string(n));
      strew(payload, *payload.parentPoints[0]);
    }
    for (int n = 0; n < TRUSSES; ++n) {
      HostVessel& truss = *vessel("T" + std::to_string(n));
      strew(truss, *truss.childPoints[random() % truss.childPoints.size()]);
    }
  }

  arm::GrappleFrame lee;
  std::mt19937 random{7};
  double farShare = 0;
};

const char* const UNTOUCHED = "untouched";

// The line the plain search left, once the arm's search has taken its own
// text back on finding a target: a line the search wrote on is empty then.
std::string lineOnceFound(const std::string& plainLine, bool found) {
  return found && plainLine != UNTOUCHED ? "" : plainLine;
}

}  // namespace

TEST_F(GrappleSearchTest, AgreesWithThePlainSearchOnStrewnScenes) {
  int payloadFound = 0, baseOnlyFound = 0, noneWithMessage = 0;
  for (int scene = 0; scene < SCENES; ++scene) {
    strewScene();
    for (const arm::GrapplePoints points : {arm::GrapplePoints::Payloads, arm::GrapplePoints::BaseFixtures}) {
      const bool baseMode = points == arm::GrapplePoints::BaseFixtures;
      std::snprintf(oapiDebugString(), arm::STATUS_LINE_SIZE, "%s", UNTOUCHED);
      const Found expected = plainSearch(*arm, lee, !baseMode);
      const std::string expectedLine = lineOnceFound(oapiDebugString(), expected.point != nullptr);
      std::snprintf(oapiDebugString(), arm::STATUS_LINE_SIZE, "%s", UNTOUCHED);
      VESSEL* target = nullptr;
      EXPECT_EQ(activeLee().FindTarget(points, target), expected.point) << "scene " << scene;
      EXPECT_EQ(target, expected.vessel) << "scene " << scene;
      EXPECT_EQ(oapiDebugString(), expectedLine) << "scene " << scene;
    }
    std::snprintf(oapiDebugString(), arm::STATUS_LINE_SIZE, "%s", UNTOUCHED);
    const bool payloadInRange = plainSearch(*arm, lee, true).point != nullptr;
    const bool inRange = payloadInRange || plainSearch(*arm, lee, false).point != nullptr;
    const std::string expectedLine = lineOnceFound(oapiDebugString(), inRange);
    std::snprintf(oapiDebugString(), arm::STATUS_LINE_SIZE, "%s", UNTOUCHED);
    EXPECT_EQ(activeLee().AnyTargetInRange(), inRange) << "scene " << scene;
    EXPECT_EQ(oapiDebugString(), expectedLine) << "scene " << scene;
    payloadFound += payloadInRange;
    baseOnlyFound += inRange && !payloadInRange;
    noneWithMessage += !inRange && expectedLine != UNTOUCHED;
  }
  // The scenes reach each way the searches can end.
  EXPECT_GT(payloadFound, 0);
  EXPECT_GT(baseOnlyFound, 0);
  EXPECT_GT(noneWithMessage, 0);
}
