// An arm's links from its animation components: which groups move together
// and which links are neighbours in the chain.
#include "arm_links.h"

#include <gtest/gtest.h>

#include <vector>

#include "host_vessel.h"

namespace {

using host::ArmLink;

// The groups' indices of a link, in mesh 0.
std::vector<UINT> groupsOf(const ArmLink& link) {
  std::vector<UINT> groups;
  for (const host::MeshGroupIndex& g : link.groups) {
    EXPECT_EQ(g.mesh, 0u);
    groups.push_back(g.group);
  }
  return groups;
}

// Groups 0 and 5 stay; a shoulder turns 1, an elbow on it 2, a wrist on that
// 3; a camera on the shoulder turns 4. The wrist also lists group 2, which
// it then moves instead of the elbow: the elbow is left with no link of its
// own, and the wrist's link hangs on the shoulder's.
class ArmLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh.mesh.groups.resize(6);
    vessel.meshes.push_back({&mesh, {{0, 0, 0}}});
    const auto turn = [&](std::vector<UINT> groups, HostAnimationComponent* parent) {
      lists.push_back(groups);
      MGROUP_ROTATE rotate(0, lists.back().data(), static_cast<UINT>(lists.back().size()), {{0, 0, 0}}, {{0, 0, 1}}, 1);
      return vessel.rig.addComponent(vessel.rig.create(0), 0, 1, rotate, parent);
    };
    auto* shoulder = turn({1}, nullptr);
    auto* elbow = turn({2}, shoulder);
    turn({3, 2}, elbow);
    turn({4}, shoulder);
  }
  HostMesh mesh;
  HostVessel vessel;
  std::vector<std::vector<UINT>> lists;
};

TEST_F(ArmLinks, EachComponentsOwnGroupsAreALinkAndTheRestTheBase) {
  const std::vector<ArmLink> links = host::armLinks(vessel);
  ASSERT_EQ(links.size(), 4u);
  EXPECT_EQ(groupsOf(links[0]), (std::vector<UINT>{0, 5}));
  EXPECT_EQ(groupsOf(links[1]), (std::vector<UINT>{1}));
  EXPECT_EQ(groupsOf(links[2]), (std::vector<UINT>{2, 3}));
  EXPECT_EQ(groupsOf(links[3]), (std::vector<UINT>{4}));
  EXPECT_EQ(links[0].parent, -1);
  EXPECT_EQ(links[2].parent, 1);
  EXPECT_EQ(links[3].parent, 1);
}

TEST_F(ArmLinks, SideBranchesJoinTheChainLinkTheyHangOn) {
  std::vector<int> merged;
  const std::vector<ArmLink> chain = host::chainLinks(host::armLinks(vessel), {2}, merged);
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(groupsOf(chain[1]), (std::vector<UINT>{1, 4}));  // the camera moves with the shoulder
  EXPECT_EQ(merged, (std::vector<int>{0, 1, 2, 1}));
  EXPECT_TRUE(host::areNeighbours(chain, 0, 1));
  EXPECT_TRUE(host::areNeighbours(chain, 2, 1));
  EXPECT_FALSE(host::areNeighbours(chain, 0, 2));

  // Without an end beyond the base, every link stays.
  EXPECT_EQ(host::chainLinks(host::armLinks(vessel), {0}, merged).size(), 4u);
}

TEST(ArmLinksOfAVessel, AVesselWhoseAnimationsMoveNoGroupIsNoArm) {
  HostMesh mesh;
  mesh.mesh.groups.resize(2);
  HostVessel vessel;
  vessel.meshes.push_back({&mesh, {{0, 0, 0}}});
  VECTOR3 points[1] = {{0, 0, 0}};
  MGROUP_ROTATE carry(LOCALVERTEXLIST, MAKEGROUPARRAY(points), 1, {{0, 0, 0}}, {{0, 0, 1}}, 1);
  vessel.rig.addComponent(vessel.rig.create(0), 0, 1, carry, nullptr);
  EXPECT_TRUE(host::armLinks(vessel).empty());
}

}  // namespace
