// Attachments through the host: a child hangs so that its point lies on the
// parent's, the directions opposed and the rotation references aligned, and
// follows at once when either point moves.
#include <gtest/gtest.h>

#include "test_root.h"

namespace {

using test_support::TestRootFixture;

void expectNear(const VECTOR3& a, const VECTOR3& b, double tol = 1e-12) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class Attachment : public TestRootFixture {
 protected:
  void SetUp() override {
    TestRootFixture::SetUp();
    loadScenarioText(
        "BEGIN_SHIPS\n"
        "Dock:Box\n  RPOS 10 -4 2\n  AROT 30 -20 45\nEND\n"
        "Cargo:Box\n  ATTACHED 0:0,Dock\nEND\n"
        "END_SHIPS\n");
    dock = vessel("Dock");
    cargo = vessel("Cargo");
  }

  // The child's point must lie on the parent's, facing it, rotation aligned.
  void expectJoined() {
    const HostAttachment& p = *dock->childPoints[0];
    const HostAttachment& c = *cargo->parentPoints[0];
    expectNear(cargo->toGlobal(c.pos), dock->toGlobal(p.pos), 1e-9);
    expectNear(mul(cargo->R, unit(c.dir)), -mul(dock->R, unit(p.dir)), 1e-12);
    expectNear(mul(cargo->R, unit(c.rot)), mul(dock->R, unit(p.rot)), 1e-12);
  }

  HostVessel* dock = nullptr;
  HostVessel* cargo = nullptr;
};

TEST_F(Attachment, PlacesTheChildFromTheScenario) {
  ASSERT_EQ(cargo->parent(), dock);
  expectJoined();
}

TEST_F(Attachment, ReplacesTheChildWhenEitherPointMoves) {
  dock->object->SetAttachmentParams(dock->childPoints[0].get(), {1, 2, 3}, {1, 0, 0}, {0, 0, 1});
  expectJoined();
  cargo->object->SetAttachmentParams(cargo->parentPoints[0].get(), {0, -1, 0}, {0, -1, 0}, {1, 0, 0});
  expectJoined();
}

TEST_F(Attachment, AChildKeepsItsPlaceWhenDetachedAndAPointTakesOneChild) {
  const VECTOR3 before = cargo->pos;
  EXPECT_TRUE(dock->object->DetachChild(dock->childPoints[0].get()));
  EXPECT_EQ(cargo->parent(), nullptr);
  EXPECT_EQ(dock->object->GetAttachmentStatus(dock->childPoints[0].get()), nullptr);
  dock->object->SetAttachmentParams(dock->childPoints[0].get(), {5, 5, 5}, {0, 0, 1}, {0, 1, 0});
  expectNear(cargo->pos, before);

  EXPECT_TRUE(dock->object->AttachChild(cargo, dock->childPoints[0].get(), cargo->parentPoints[0].get()));
  EXPECT_EQ(dock->object->GetAttachmentStatus(dock->childPoints[0].get()), cargo);
  EXPECT_EQ(cargo->object->GetAttachmentStatus(cargo->parentPoints[0].get()), dock);
  expectJoined();
  // A vessel hangs on one parent, and never below itself.
  EXPECT_FALSE(cargo->object->AttachChild(dock, cargo->childPoints[0].get(), dock->parentPoints[0].get()));
}

}  // namespace
