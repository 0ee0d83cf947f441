// Clearance on boxes of known geometry: a jib (a post and a boom that an
// animation turns about the post's top) and blocks, far from the global
// origin as the example scenes are.
#include "clearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "clearance_watch.h"
#include "formatted.h"
#include "host_fixture.h"
#include "scene_picture.h"
#include "text_files.h"

namespace {

using host::PairClearance;
using test_support::writeFile;

const VECTOR3 kPlace{{6771000, 0, 0}};  // metres: where the jib stands
constexpr double kPi = 3.14159265358979323846;

// A box from `low` to `high` as one mesh group.
std::string boxGroup(const std::string& label, const VECTOR3& low, const VECTOR3& high) {
  std::string text = "LABEL " + label + "\nGEOM 8 12\n";
  for (int corner = 0; corner < 8; ++corner)
    text += host::formatted("%g %g %g\n", corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                            corner & 4 ? high.z : low.z);
  return text + "0 1 3\n0 3 2\n4 6 7\n4 7 5\n0 4 5\n0 5 1\n2 3 7\n2 7 6\n0 2 6\n0 6 4\n1 5 7\n1 7 3\n";
}

class Clearance : public test_support::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    options.root = dir + "/root";
    writeRoot();
  }
  // A fresh simulation clears the test's folder, root and all.
  void writeRoot() {
    // The jib hangs on a pad by its post's foot; a block hangs on its boom's tip.
    writeFile(options.root + "/Config/Vessels/Jib.cfg",
              "ClassName = Jib\nMeshName = Jib\nBEGIN_ATTACHMENT\nP 0 0 0  0 -1 0  0 0 1  FOOT\n"
              "C 0 2 0  0 1 0  0 0 1  TIP\nEND_ATTACHMENT\n");
    writeFile(options.root + "/Meshes/Jib.msh", "MSHX1\nGROUPS 2\n" + boxGroup("post", {-0.5, 0, -0.5}, {0.5, 1, 0.5}) +
                                                     boxGroup("boom", {-0.5, 1, -0.5}, {0.5, 2, 0.5}));
    writeFile(options.root + "/Config/Vessels/Block.cfg",
              "ClassName = Block\nMeshName = Block\nBEGIN_ATTACHMENT\nP 0 -0.5 0  0 -1 0  0 0 1  PIN\n"
              "C 0 0.5 0  0 1 0  0 0 1  TOP\nEND_ATTACHMENT\n");
    writeFile(options.root + "/Meshes/Block.msh",
              "MSHX1\nGROUPS 1\n" + boxGroup("cube", {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}));
  }

  // The jib at kPlace, its boom turned by the animation `boomTurn` (states
  // 0 to 1: 0 to -90 degrees about z through the post's top, towards +x).
  HostVessel& addJib() {
    HostVessel& jib = *sim().createVessel("Jib", "Jib", kPlace, identity());
    boomTurn = jib.rig.create(0);
    UINT boom[] = {1};
    MGROUP_ROTATE turn(0, boom, 1, _V(0, 1, 0), _V(0, 0, 1), static_cast<float>(-kPi / 2));
    jib.rig.addComponent(boomTurn, 0, 1, turn, nullptr);
    return jib;
  }
  HostVessel& addBlock(const std::string& name, const VECTOR3& at) {
    return *sim().createVessel(name, "Block", kPlace + at, identity());
  }
  std::string name(const PairClearance& pair) { return sim().clearance().pairName(pair); }

  int boomTurn = -1;
};

// Each pair's name and distance, in the order of their names.
std::vector<std::string> pairTexts(host::Clearance& clearance, const std::vector<PairClearance>& pairs) {
  std::vector<std::string> texts;
  for (const PairClearance& pair : pairs)
    texts.push_back(clearance.pairName(pair) + host::formatted(": %.6f m", pair.distance));
  std::sort(texts.begin(), texts.end());
  return texts;
}

struct KnownDistance {
  const char* what;
  VECTOR3 block;  // its centre, from the jib
  double distance;
  VECTOR3 onBoom, onBlock;  // the nearest points, from the jib; NaN where a face faces a face
};

TEST_F(Clearance, TwoBoxesAtAKnownDistanceGiveThatDistance) {
  const double free = std::nan("");
  const KnownDistance cases[] = {
      {"face to face", {3, 2, 0}, 2.0, {0.5, free, free}, {2.5, free, free}},
      {"corner to corner", {3, 3, 1.75}, std::sqrt(4 + 0.25 + 0.5625), {0.5, 2, 0.5}, {2.5, 2.5, 1.25}},
      {"above, overlapping", {0.25, 3.125, 0}, 0.625, {free, 2, free}, {free, 2.625, free}},
  };
  for (const KnownDistance& c : cases) {
    SCOPED_TRACE(c.what);
    freshSimulation();
    writeRoot();
    addJib();
    addBlock("Block", c.block);
    const std::vector<PairClearance> nearest = sim().clearance().measure(0, 1);
    ASSERT_EQ(nearest.size(), 1u);
    EXPECT_EQ(name(nearest[0]), "Jib link 1 (boom) and Block cube");
    EXPECT_NEAR(nearest[0].distance, c.distance, 1e-6);
    const VECTOR3 expected[] = {c.onBoom, c.onBlock};
    for (int side = 0; side < 2; ++side) {
      const VECTOR3 at = nearest[0].nearest[side] - kPlace;
      for (const auto& [got, want] : {std::pair{at.x, expected[side].x}, {at.y, expected[side].y}, {at.z, expected[side].z}})
        if (!std::isnan(want)) {
          EXPECT_NEAR(got, want, 1e-6) << "side " << side;
        }
    }
    EXPECT_NEAR(length(nearest[0].nearest[1] - nearest[0].nearest[0]), c.distance, 1e-6);
  }
}

// The boom turned into a block crosses it; the watch warns as it comes
// under the limit and touches, and says when it is clear again.
TEST_F(Clearance, ALinkTurnedIntoABoxTouchesItAndTheRunWarns) {
  HostVessel& jib = addJib();
  addBlock("Block", {1.4, 1.9, 0});  // 0.4 m from the boom at rest, 0.57 m from the post
  host::ClearanceWatch watch(0.3);
  const double states[] = {0, 0.05, 0.5, 1, 0.5, 0};
  for (double state : states) {
    jib.rig.set(boomTurn, state);
    sim().step(0.5);
    watch.check(sim());
  }
  const std::vector<PairClearance> atRest = sim().clearance().measure(0, 1);
  EXPECT_NEAR(atRest.at(0).distance, 0.4, 1e-6);
  ASSERT_TRUE(watch.closest());
  EXPECT_EQ(watch.closest()->distance, 0);
  EXPECT_EQ(watch.closest()->time, 1.5);  // the first frame that touched
  std::vector<std::string> lines;
  for (const host::LogLine& line : sim().log().lines())
    if (line.text.find("Jib link 1 (boom) and Block cube") != std::string::npos) lines.push_back(line.text);
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "t=1.500 s: Jib link 1 (boom) and Block cube in contact");
  EXPECT_EQ(lines[1],
            "t=3.000 s: Jib link 1 (boom) and Block cube clear again, 0.300 m or more apart (nearest 0.000 m at "
            "t=1.500 s)");
  EXPECT_EQ(sim().log().warnings(), 1);
  EXPECT_EQ(watch.closestText(), "closest approach: 0.000 m at t=1.500 s, Jib link 1 (boom) and Block cube");
}

TEST_F(Clearance, AnApproachUnderTheLimitWarnsAndSoDoesTheContactAfterIt) {
  HostVessel& jib = addJib();
  addBlock("Block", {1.4, 1.9, 0});
  host::ClearanceWatch watch(0.5);
  for (double state : {0.0, 1.0}) {
    jib.rig.set(boomTurn, state);
    sim().step(0.5);
    watch.check(sim());
  }
  ASSERT_EQ(sim().log().warnings(), 2);
  const std::vector<host::LogLine>& lines = sim().log().lines();
  EXPECT_EQ(lines[lines.size() - 2].text,
            "t=0.500 s: Jib link 1 (boom) and Block cube 0.400 m apart, under the clearance limit 0.500 m");
  EXPECT_EQ(lines.back().text, "t=1.000 s: Jib link 1 (boom) and Block cube in contact");
}

// The post and the boom touch where the boom turns: neighbours in the chain
// are never a pair. A block hanging on the boom's tip is left out against
// the boom, the jib's post against the pad it hangs on; the carried block
// still counts against the post and the pad, and the boom against the pad.
TEST_F(Clearance, ThePairsInContactByDesignAreLeftOutAndListed) {
  HostVessel& pad = addBlock("Pad", {0, -0.5, 0});
  HostVessel& jib = addJib();
  HostVessel& load = addBlock("Load", {0, 2.5, 0});
  ASSERT_TRUE(sim().attach(pad.childPoints[0].get(), jib.parentPoints[0].get()));
  ASSERT_TRUE(sim().attach(jib.childPoints[0].get(), load.parentPoints[0].get()));
  sim().placeAllChildren();
  host::Clearance& clearance = sim().clearance();
  EXPECT_EQ(pairTexts(clearance, clearance.measure(10, 0)),
            (std::vector<std::string>{"Jib link 0 (post) and Load cube: 1.000000 m",
                                      "Jib link 1 (boom) and Pad cube: 1.000000 m",
                                      "Load cube and Pad cube: 2.000000 m"}));
  const std::vector<host::LeftOutPair> leftOut = clearance.leftOut();
  ASSERT_EQ(leftOut.size(), 2u);
  EXPECT_EQ(leftOut[0].first + " / " + leftOut[0].second + ": " + leftOut[0].reason,
            "Jib link 0 (post) / Pad: Jib hangs on Pad (its P0 on C0)");
  EXPECT_EQ(leftOut[1].first + " / " + leftOut[1].second + ": " + leftOut[1].reason,
            "Jib link 1 (boom) / Load: Load hangs on Jib (its P0 on C0)");

  // Let go, the load is no longer carried: it counts against the boom, and
  // no more against the pad, as two vessels that are no arm.
  sim().detach(jib.childPoints[0].get());
  EXPECT_EQ(pairTexts(clearance, clearance.measure(10, 0)),
            (std::vector<std::string>{"Jib link 0 (post) and Load cube: 1.000000 m",
                                      "Jib link 1 (boom) and Load cube: 0.000000 m",
                                      "Jib link 1 (boom) and Pad cube: 1.000000 m"}));
}

TEST_F(Clearance, APictureMarksTheNearestPairOnlyWhenAsked) {
  addJib();
  addBlock("Block", {3, 2, 0});
  host::SceneView view;
  const auto distanceTexts = [&] {
    int found = 0;
    const host::Picture picture = host::scenePicture(sim(), view);
    for (const host::PictureItem& item : picture.items())
      found += item.kind == host::PictureItem::Text && item.text == "2.000 m";
    return found;
  };
  EXPECT_EQ(distanceTexts(), 0);
  view.clearance = true;
  EXPECT_EQ(distanceTexts(), 1);
}

TEST_F(Clearance, ASceneWithoutAnArmHasNoPair) {
  addBlock("Block", {0, 0, 0});
  addBlock("Other", {0, 0.5, 0});  // crossing the first, but neither moves
  EXPECT_TRUE(sim().clearance().measure(1, 5).empty());
  host::ClearanceWatch watch(1);
  watch.check(sim());
  EXPECT_EQ(watch.closestText(), "closest approach: no arm in the scene");
}

}  // namespace
