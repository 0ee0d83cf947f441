// Where the meshes, the LEEs' points and the lights go for the current base,
// and the hand-over of the base role between the LEEs.
#include <gtest/gtest.h>

#include <vector>

#include "grapple_scene.h"
#include "tavrik/geometry.h"
#include "tavrik/kinematics.h"
#include "tavrik/lee_system.h"
#include "tavrik_fixture.h"

using namespace tavrik;
using namespace grapple_scene;

namespace {

// Helpers to see where the arm's parts end up, and to put a LEE in the state of holding a fixture
// without flying it there.
class BaseSwitchingTest : public TavrikTest {
 protected:
  // Every vertex of the arm mesh as the rig poses it, in the mesh frame.
  std::vector<VECTOR3> meshFrameVertices() {
    const HostVessel& v = armVessel();
    std::vector<VECTOR3> vertices;
    // An empty result means the mesh was not loaded; a caller has to check for it, or a comparison
    // of two empty lists would pass.
    if (!v.meshes[arm->mesh.armMeshIndex].mesh) return vertices;
    const auto& groups = v.meshes[arm->mesh.armMeshIndex].mesh->mesh.groups;
    for (UINT group = 0; group < groups.size(); ++group)
      for (const host::MeshVertex& vertex : groups[group].vertices)
        vertices.push_back(v.rig.groupMotion(arm->mesh.armMeshIndex, group).apply(vertex.pos));
    return vertices;
  }
  // Both LEEs made to hold truss fixtures as the grapple would record them.
  void holdFixture(int end, int fixture) {
    // Only the LEE's own record is written. The host's attachment link is not touched, so a test
    // that looks at parentLink needs the arm attached by its scenario. The scene must contain the
    // vessel Truss.
    LEESystem& lee = *arm->lee[end];
    lee.targetVessel = vessel("Truss")->object.get();
    lee.targetAttachment = vessel("Truss")->childPoints[fixture].get();
    lee.isGrappledToBase = true;
  }
  // Each LEE has one point for hanging the arm on a base and one for carrying a payload; both must
  // lie at the same place with the same axes.
  void expectPoints(const LEESystem& lee, const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) {
    for (ATTACHMENTHANDLE handle : {lee.baseAttachment, lee.payloadAttachment}) {
      const HostAttachment* point = host::asAttachment(handle);
      EXPECT_TRUE(vectorNear(point->pos, pos, 1e-12)) << lee.GetName();
      EXPECT_TRUE(vectorNear(point->dir, dir, 1e-12)) << lee.GetName();
      EXPECT_TRUE(vectorNear(point->rot, rot, 1e-12)) << lee.GetName();
    }
  }
};

}  // namespace

// The mesh offset is minus the position of LEE2's tip in the mesh, which brings that tip to the
// vessel's origin. meshShift holds the same vector with the opposite sign. LEE1 then lies a whole
// straight arm away, at (1.655, 0, -17.21).
TEST_F(BaseSwitchingTest, FirstPlacementPutsTheActiveTipAtTheOrigin) {
  loadArm();
  const VECTOR3 offset{0.829, -0.703, -8.605};
  EXPECT_TRUE(vectorNear(armVessel().meshes[arm->mesh.armMeshIndex].offset, offset, 1e-12));
  EXPECT_TRUE(vectorNear(arm->mesh.meshShift, -offset, 1e-12));
  expectPoints(*arm->lee[1], {0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  expectPoints(*arm->lee[0], {1.655, 0, -17.21}, {0, 0, -1}, {0, 1, 0});
  // The light positions are constants in the mesh frame, so the offset is added to get vessel
  // coordinates.
  EXPECT_TRUE(vectorNear(arm->leeLight[0]->GetPosition(), LEE1_LIGHT_POS + offset, 1e-12));
  EXPECT_TRUE(vectorNear(arm->leeLight[0]->GetDirection(), {0, 0, -1}, 0));
  EXPECT_TRUE(vectorNear(arm->leeLight[1]->GetPosition(), LEE2_LIGHT_POS + offset, 1e-12));
  EXPECT_TRUE(vectorNear(arm->leeLight[1]->GetDirection(), {0, 0, 1}, 1e-12));
}

// A refused switch must leave no trace: roles, joint angles and the camera flag are checked after
// each case.
TEST_F(BaseSwitchingTest, SwitchNeedsBothLeesOnFixtures) {
  const JointAngles pose({10, 20, 30, 40, 50, 60, 70});
  const struct {
    const char* what;
    int baseFixture;    // -1: none
    int activeFixture;  // -1: none
    bool activeHoldsPayload;
  } cases[] = {{"nothing held", -1, -1, false},
               {"only the base", 0, -1, false},
               {"only the active LEE", -1, 2, false},
               {"the active LEE holds a payload", 0, 2, true}};
  loadArm(truss());
  setJoints(pose);
  for (const auto& c : cases) {
    // Drops what the previous case recorded, as holdFixture only adds.
    for (LEESystem* lee : arm->lee) lee->Release();
    if (c.baseFixture >= 0) holdFixture(0, c.baseFixture);
    if (c.activeFixture >= 0) holdFixture(1, c.activeFixture);
    // holdFixture marks the hold as a base fixture; for the last case this clears the mark again,
    // so LEE2 has a target that counts as a payload.
    arm->lee[1]->isGrappledToBase = !c.activeHoldsPayload && c.activeFixture >= 0;
    // Cleared first, so a refused switch that asks for a new camera placement is caught.
    arm->pose.cameraDirty = false;
    EXPECT_FALSE(arm->switchBase()) << c.what;
    EXPECT_EQ(arm->activeLee, 1) << c.what;
    EXPECT_EQ(arm->baseLee, 0) << c.what;
    for (int joint = 0; joint < JointAngles::count; ++joint)
      EXPECT_EQ(arm->pose.jointAngle[joint], pose[joint]) << c.what;
    EXPECT_FALSE(arm->pose.cameraDirty) << c.what;
  }
}

// Counting from the other end reverses the joint order, and the second and sixth joints also
// change sign: 10, 20, 30, 40, 50, 60, 70 becomes 70, -60, 50, 40, 30, -20, 10. Targets and
// sequence targets must follow the same rule, or the arm would set off for a different pose after
// the switch.
TEST_F(BaseSwitchingTest, SwitchCountsTheAnglesAndTargetsFromTheNewBaseAndLeavesTheMesh) {
  // The scenario hangs the arm on fixture 0, which gives the host a real link for the switch to
  // move. Only LEE2's hold is written by hand below.
  loadScenarioText("BEGIN_SHIPS\n" + truss() + armOnFixture(0) + "END_SHIPS\n");
  arm = object<tavrik::Tavrik>("Arm");
  setJoints(JointAngles({10, 20, 30, 40, 50, 60, 70}));
  arm->sets.jointTarget = JointAngles({-1, -2, -3, -4, -5, -6, -7});
  arm->sequence.seqTarget = JointAngles({11, 12, 13, 14, 15, 16, 17});
  run(0.02);
  holdFixture(1, 2);
  // Taken in the mesh frame, where the move of the vessel's origin drops out. The rig must pose
  // each vertex as before although the angles are now counted from the other end.
  const std::vector<VECTOR3> before = meshFrameVertices();
  ASSERT_FALSE(before.empty()) << "the arm mesh is part of the data root";

  ASSERT_TRUE(arm->switchBase());
  const JointAngles expected({70, -60, 50, 40, 30, -20, 10});
  const JointAngles expectedTarget({-7, 6, -5, -4, -3, 2, -1});
  const JointAngles expectedSeqTarget({17, -16, 15, 14, 13, -12, 11});
  for (int joint = 0; joint < JointAngles::count; ++joint) {
    EXPECT_EQ(arm->pose.jointAngle[joint], expected[joint]);
    EXPECT_EQ(arm->sets.jointTarget[joint], expectedTarget[joint]);
    EXPECT_EQ(arm->sequence.seqTarget[joint], expectedSeqTarget[joint]);
  }
  EXPECT_EQ(arm->activeLee, 0);
  EXPECT_EQ(arm->baseLee, 1);
  VECTOR3 pos, dir, up;
  forwardKinematics(expected, pos, dir, up);
  // Zero tolerance: the stored end pose has to be recomputed from the new angles, not carried over
  // or adjusted.
  EXPECT_TRUE(vectorNear(arm->pose.eePos, pos, 0));
  EXPECT_TRUE(vectorNear(arm->pose.eeDir, dir, 0));
  EXPECT_TRUE(vectorNear(arm->pose.eeUp, up, 0));
  EXPECT_TRUE(arm->pose.cameraDirty);
  const std::vector<VECTOR3> after = meshFrameVertices();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) ASSERT_TRUE(vectorNear(after[i], before[i], 1e-9)) << "vertex " << i;

  // The station now carries the arm by LEE2 at fixture 2; LEE1, the new
  // active LEE, still holds fixture 0 until it is released.
  EXPECT_EQ(armVessel().parentLink(), armVessel().parentPoints[1].get());
  // The truss side of the link has to change together with the arm side, from fixture 0 to fixture
  // 2.
  EXPECT_EQ(armVessel().parentLink()->link, vessel("Truss")->childPoints[2].get());
  EXPECT_EQ(arm->lee[0]->targetAttachment, vessel("Truss")->childPoints[0].get());
  EXPECT_TRUE(arm->lee[0]->isGrappledToBase);
}

// With the angles at zero, reversing them changes nothing, so only the origin, the points and the
// lights differ. The new active LEE is lit if either light was on before, and the new base LEE
// goes dark.
TEST_F(BaseSwitchingTest, SwitchAtTheStraightPoseMovesTheOriginToLee1AndTheLightWithTheActiveRole) {
  const struct {
    bool activeLightOn, baseLightOn;
    bool lee1LightAfter, lee2LightAfter;
  } cases[] = {
      {true, false, true, false}, {true, true, true, false}, {false, true, true, false}, {false, false, false, false}};
  loadArm(truss());
  holdFixture(0, 0);
  holdFixture(1, 2);
  for (const auto& c : cases) {
    // LEE2 is the active end at the start of each case, hence index 1 for the active light.
    arm->leeLight[1]->Activate(c.activeLightOn);
    arm->leeLight[0]->Activate(c.baseLightOn);
    ASSERT_TRUE(arm->switchBase());
    EXPECT_TRUE(vectorNear(arm->mesh.meshShift, ROLL1_POS, 0));
    EXPECT_TRUE(vectorNear(armVessel().meshes[arm->mesh.armMeshIndex].offset, -ROLL1_POS, 1e-12));
    expectPoints(*arm->lee[0], {0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    // The mirror image of the first placement: LEE2 is now the far end, at minus the position LEE1
    // had.
    expectPoints(*arm->lee[1], {-1.655, 0, 17.21}, {0, 0, 1}, {0, 1, 0});
    EXPECT_EQ(arm->leeLight[0]->IsActive(), c.lee1LightAfter);
    EXPECT_EQ(arm->leeLight[1]->IsActive(), c.lee2LightAfter);
    // Back to LEE1 as the base for the next case.
    ASSERT_TRUE(arm->switchBase());
    EXPECT_EQ(arm->activeLee, 1);
  }
}

// A fixture holds one child: a switch onto a taken one leaves the arm on its
// old fixture, the roles as they were, and says why.
TEST_F(BaseSwitchingTest, ASwitchOntoATakenFixtureLeavesTheArmOnItsBase) {
  loadScenarioText("BEGIN_SHIPS\n" + truss() + armOnFixture(0) +
                   "Cargo:Payload\n  STATUS Orbiting Earth\n  ATTACHED 0:2,Truss\nEND\nEND_SHIPS\n");
  arm = object<tavrik::Tavrik>("Arm");
  run(0.02);
  holdFixture(0, 0);
  // By the LEE records alone this switch would be allowed, as both hold fixtures. The refusal has
  // to come from the host's link between Cargo and fixture 2.
  holdFixture(1, 2);
  EXPECT_FALSE(arm->switchBase());
  EXPECT_EQ(sim().statusLine().text(), "Cannot switch base: Cargo hangs on the new fixture");
  EXPECT_EQ(arm->activeLee, 1);
  EXPECT_EQ(armVessel().parentLink(), armVessel().parentPoints[0].get());
  EXPECT_EQ(armVessel().parentLink()->link, vessel("Truss")->childPoints[0].get());
  // The payload must not be pushed off to make room either.
  EXPECT_EQ(vessel("Cargo")->parent(), vessel("Truss"));
}
