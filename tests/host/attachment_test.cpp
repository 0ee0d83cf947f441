// Attachments through the host: a child hangs so that its point lies on the
// parent's, the directions opposed and the rotation references aligned. As
// in the simulator, a join or a parting counts at once, but the child is
// placed, and follows either point that moved, only in a step's finalising
// update.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

TEST_F(Attachment, ReplacesTheChildAtTheEndOfTheStepWhenEitherPointMoves) {
  const VECTOR3 before = cargo->pos;
  dock->object->SetAttachmentParams(dock->childPoints[0].get(), {1, 2, 3}, {1, 0, 0}, {0, 0, 1});
  expectNear(cargo->pos, before, 0);
  sim().step(0.02);
  expectJoined();
  cargo->object->SetAttachmentParams(cargo->parentPoints[0].get(), {0, -1, 0}, {0, -1, 0}, {1, 0, 0});
  sim().step(0.02);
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
  expectNear(cargo->pos, before, 0);
  sim().step(0.02);
  expectJoined();
  // A vessel hangs on one parent, and never below itself.
  EXPECT_FALSE(cargo->object->AttachChild(dock, cargo->childPoints[0].get(), dock->parentPoints[0].get()));
}

// As the simulator does, a child that hangs on another parent is let go of
// there first; a point that holds a child takes no second one.
TEST_F(Attachment, AChildHangingElsewhereIsLetGoOfThereFirst) {
  HostVessel* other = sim().createVessel("Other", "Box", {0, 50, 0}, identity());
  EXPECT_TRUE(other->object->AttachChild(cargo, other->childPoints[0].get(), cargo->parentPoints[0].get()));
  EXPECT_EQ(cargo->parent(), other);
  EXPECT_EQ(dock->object->GetAttachmentStatus(dock->childPoints[0].get()), nullptr);
  sim().step(0.02);
  expectNear(cargo->toGlobal(cargo->parentPoints[0]->pos), other->toGlobal(other->childPoints[0]->pos), 1e-9);
  EXPECT_FALSE(other->object->AttachChild(dock, other->childPoints[0].get(), dock->parentPoints[0].get()));
  EXPECT_EQ(cargo->parent(), other);
}

// Every join and every parting is a log line, however it comes about: the
// scenario's ATTACHED lines, AttachChild (letting go of the old parent
// first) and DetachChild. Refused joins and idle detaches log nothing.
TEST_F(TestRootFixture, AttachmentsMadeAndBrokenAreLoggedWithTheirPoints) {
  test_support::writeFile(options.root + "/Config/Vessels/Rack.cfg",
                          "Size = 2\nMass = 100\nBEGIN_ATTACHMENT\n"
                          "P 0 1 0  0 1 0  0 0 1\nP 0 -1 0  0 -1 0  0 0 1\n"
                          "C 0 0 2  0 0 1  0 1 0\nC 0 0 -2  0 0 -1  0 1 0\n"
                          "END_ATTACHMENT\n");
  loadScenarioText(
      "BEGIN_SHIPS\nRack:Rack\nEND\nCargo:Rack\n  ATTACHED 1:1,Rack\nEND\nOther:Rack\n  RPOS 0 50 0\nEND\n"
      "END_SHIPS\n");
  HostVessel* rack = vessel("Rack");
  HostVessel* cargo = vessel("Cargo");
  HostVessel* other = vessel("Other");
  run(1);
  EXPECT_TRUE(other->object->AttachChild(cargo, other->childPoints[0].get(), cargo->parentPoints[0].get()));
  EXPECT_FALSE(rack->object->AttachChild(other, rack->childPoints[0].get(), cargo->parentPoints[0].get()));
  EXPECT_FALSE(rack->object->DetachChild(rack->childPoints[1].get()));
  run(0.5);
  EXPECT_TRUE(other->object->DetachChild(other->childPoints[0].get()));
  sim().log().close();

  std::string attachments;
  std::istringstream log(test_support::readFile(options.logPath));
  for (std::string line; std::getline(log, line);)
    if (line.find("tached ") != std::string::npos) attachments += line + "\n";
  EXPECT_EQ(attachments,
            "000000.000: Attached Cargo (point 1) to Rack (point 1)\n"
            "000001.000: Detached Cargo from Rack\n"
            "000001.000: Attached Cargo (point 0) to Other (point 0)\n"
            "000001.500: Detached Cargo from Other\n");
  EXPECT_EQ(rack->object->GetAttachmentIndex(cargo->parentPoints[1].get()), static_cast<DWORD>(-1));
  EXPECT_EQ(cargo->object->GetAttachmentIndex(cargo->parentPoints[1].get()), 1u);
  EXPECT_EQ(rack->object->GetAttachmentIndex(rack->childPoints[1].get()), 1u);
}

// A chain of vessels each hanging on the one before it in the file, or on
// the one after: joined in either order, nothing walks the chain by
// recursion, nor once per join, nor compares every vessel with every other.
class DeepChain : public TestRootFixture, public ::testing::WithParamInterface<bool> {
 protected:
  static constexpr int kLength = 100000;
  static std::string name(int i) { return "V" + std::to_string(i); }
  bool onPrevious() const { return GetParam(); }
  int parentOf(int i) const { return onPrevious() ? i - 1 : i + 1; }
  int root() const { return onPrevious() ? 0 : kLength - 1; }
  int leaf() const { return kLength - 1 - root(); }
};

TEST_P(DeepChain, LoadsRunsAndSaves) {
  std::string text = "BEGIN_SHIPS\n";
  for (int i = 0; i < kLength; ++i)
    text += name(i) + ":Box\n" + (i == root() ? "" : "  ATTACHED 0:0," + name(parentOf(i)) + "\n") + "END\n";
  loadScenarioText(text + "END_SHIPS\n");
  HostVessel* first = vessel(name(root()));
  HostVessel* last = vessel(name(leaf()));
  const HostVessel& parent = *vessel(name(parentOf(leaf())));
  ASSERT_EQ(last->parent(), &parent);

  first->object->SetAttachmentParams(first->childPoints[0].get(), {0, 0, 3}, {0, 0, 1}, {0, 1, 0});
  sim().step(0.02);
  expectNear(last->toGlobal(last->parentPoints[0]->pos), parent.toGlobal(parent.childPoints[0]->pos), 1e-6);
  // Hanging the first on the last would close a loop through every vessel.
  EXPECT_FALSE(last->object->AttachChild(first, last->childPoints[0].get(), first->parentPoints[0].get()));

  const std::string saved = saveScenarioText();
  const std::string leafLines = test_support::savedVessel(saved, name(leaf()) + ":Box");
  EXPECT_EQ(test_support::lineKeys(leafLines), "STATUS RPOS RVEL AROT ATTACHED");
  EXPECT_NE(leafLines.find("  ATTACHED 0:0," + parent.name + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Host, DeepChain, ::testing::Bool(),
                         [](const auto& order) { return order.param ? "OnThePrevious" : "OnTheNext"; });

}  // namespace
