// The example scene's clearance through a scripted joint motion: the wrist
// pitch turned 180 degrees brings the LEE2 end past the elbow and away
// again. The run's closest approach must be the one a brute-force search
// over the same triangles finds, at the same frame.
#include <gtest/gtest.h>

#include <fcl/narrowphase/detail/primitive_shape_algorithm/triangle_distance.h>

#include <algorithm>
#include <array>
#include <utility>
#include <limits>
#include <string>
#include <vector>

#include "clearance.h"
#include "clearance_watch.h"
#include "operator_actions.h"
#include "script.h"
#include "tavrik_fixture.h"
#include "text_files.h"

namespace {

constexpr double kDt = 0.1;       // seconds
constexpr double kUntil = 18.6;   // seconds

// The dialog sets the speed to 10 deg/s; key 5 turns the wrist pitch for 18 s.
const std::vector<std::string> kScript = {
    "0.1 key down LCONTROL", "0.1 key down SPACE", "0.12 key up SPACE", "0.12 key up LCONTROL",
    "0.2 click 1049",        "0.2 click 1049",     "0.2 click 1049",    "0.3 key down 5",
    "18.3 key up 5",
};

using Triangle = std::array<Eigen::Vector3d, 3>;

struct PosedGroup {
  std::vector<Triangle> triangles;
  Eigen::Vector3d low, high;  // its box
};

// The part's triangles where the frame drew them: each group's vertices
// turned by its motion, moved by its mesh's offset, placed with the vessel.
std::vector<PosedGroup> posedPart(const host::ClearancePart& part) {
  const HostVessel& vessel = *part.vessel;
  std::vector<PosedGroup> groups;
  for (const host::MeshGroupIndex& index : part.groups) {
    const host::MeshGroup& group = vessel.meshes[index.mesh].mesh->mesh.groups[index.group];
    const host::Affine motion = vessel.rig.groupMotion(index.mesh, index.group);
    const auto corner = [&](int vertex) {
      const VECTOR3 at = vessel.toGlobal(vessel.meshes[index.mesh].offset +
                                         motion.apply(group.vertices[static_cast<size_t>(vertex)].pos));
      return Eigen::Vector3d(at.x, at.y, at.z);
    };
    PosedGroup posed;
    posed.low.setConstant(std::numeric_limits<double>::infinity());
    posed.high = -posed.low;
    for (size_t t = 0; t + 2 < group.triangles.size(); t += 3) {
      posed.triangles.push_back({corner(group.triangles[t]), corner(group.triangles[t + 1]), corner(group.triangles[t + 2])});
      for (const Eigen::Vector3d& p : posed.triangles.back()) posed.low = posed.low.cwiseMin(p), posed.high = posed.high.cwiseMax(p);
    }
    groups.push_back(posed);
  }
  return groups;
}

// Every triangle of one part against every triangle of the other, group
// pair by group pair from the nearest boxes on; the pairs whose boxes lie
// farther apart than the nearest found are passed over, since no triangle
// in them can come nearer.
double bruteForceDistance(const std::vector<PosedGroup>& a, const std::vector<PosedGroup>& b) {
  std::vector<std::pair<double, std::pair<const PosedGroup*, const PosedGroup*>>> byGap;
  for (const PosedGroup& ga : a)
    for (const PosedGroup& gb : b)
      byGap.push_back({(ga.low - gb.high).cwiseMax(gb.low - ga.high).cwiseMax(0.0).norm(), {&ga, &gb}});
  std::sort(byGap.begin(), byGap.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  double nearest = std::numeric_limits<double>::infinity();
  for (const auto& [gap, groups] : byGap) {
    if (gap >= nearest) break;
    for (const Triangle& p : groups.first->triangles)
      for (const Triangle& q : groups.second->triangles) {
        Eigen::Vector3d onP, onQ;
        nearest = std::min(nearest, fcl::detail::TriangleDistance<double>::triDistance(p.data(), q.data(), onP, onQ));
      }
  }
  return nearest;
}

class ClearanceSequence : public TavrikTest {
 protected:
  // Loads the example scene and plays the script frame by frame, calling
  // `frameEnd` after each.
  template <class FrameEnd>
  void play(FrameEnd frameEnd) {
    freshSimulation();
    loadScenarioText(test_support::readFile(test_support::dataRoot() + "/Scenarios/TavrikStation.scn"));
    const host::Script script = host::parseScript("sequence", kScript);
    size_t next = 0;
    while (sim().simTime() < kUntil - 1e-9) {
      for (; next < script.actions.size() && script.actions[next].time <= sim().simTime() + 1e-9; ++next)
        host::applyAction(sim(), script.file, script.actions[next]);
      sim().step(kDt);
      frameEnd();
    }
  }
};

TEST_F(ClearanceSequence, TheClosestApproachIsTheBruteForceOneAtTheFrameItHappens) {
  host::ClearanceWatch watch(0.1);
  play([&] { watch.check(sim()); });
  ASSERT_TRUE(watch.closest());
  const host::ClearanceApproach reported = *watch.closest();
  EXPECT_EQ(reported.pair, "Arm link 4 (elbow_housing) and Arm link 7 (LEE2_snare)");
  EXPECT_GT(reported.time, 1.0) << "the approach comes during the motion";
  EXPECT_LT(reported.time, kUntil - 1.0);

  // The same run again, searching the reported pair's triangles each frame.
  double nearest = std::numeric_limits<double>::infinity(), when = -1;
  play([&] {
    host::Clearance& clearance = sim().clearance();
    const auto part = [&](const std::string& name) {
      for (const host::ClearancePart& p : clearance.parts())
        if (name == p.name) return posedPart(p);
      ADD_FAILURE() << "no part " << name;
      return std::vector<PosedGroup>{};
    };
    const double distance = bruteForceDistance(part("Arm link 4 (elbow_housing)"), part("Arm link 7 (LEE2_snare)"));
    if (distance < nearest) nearest = distance, when = sim().simTime();
  });
  EXPECT_NEAR(reported.distance, nearest, 1e-6);
  EXPECT_NEAR(reported.time, when, 1e-9);
}

}  // namespace
