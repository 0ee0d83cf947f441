// The walk of the station arm from one truss fixture to the next and back:
// drive the active LEE onto the next fixture, grapple it, switch the base,
// release the old fixture.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame_math.h"
#include "grapple_scene.h"
#include "OrbiterAPI.h"
#include "tavrik/kinematics.h"
#include "tavrik/lee_system.h"
#include "tavrik_fixture.h"

using namespace tavrik;
using namespace grapple_scene;

namespace {

using Residual = Eigen::Matrix<double, 9, 1>;

Residual poseError(const JointAngles& q, const arm::EePose& target) {
  VECTOR3 pos, dir, up;
  forwardKinematics(q, pos, dir, up);
  const VECTOR3 errors[3] = {pos - target.pos, dir - target.dir, up - target.up};
  Residual r;
  for (int i = 0; i < 3; ++i) r.segment<3>(3 * i) << errors[i].x, errors[i].y, errors[i].z;
  return r;
}

// Joint angles from `start` whose forward kinematics meet `target` to
// rounding: Gauss-Newton over SY to WR (SR held), on central differences.
JointAngles anglesMeeting(JointAngles q, const arm::EePose& target) {
  constexpr double STEP = 1e-4;  // deg
  for (int iteration = 0; iteration < 50 && poseError(q, target).norm() > 1e-14; ++iteration) {
    Eigen::Matrix<double, 9, 6> jacobian;
    for (int joint = SY; joint <= WR; ++joint) {
      JointAngles plus = q, minus = q;
      plus[joint] += STEP;
      minus[joint] -= STEP;
      jacobian.col(joint - SY) = (poseError(plus, target) - poseError(minus, target)) / (2 * STEP);
    }
    const Eigen::Matrix<double, 6, 1> increment = jacobian.colPivHouseholderQr().solve(-poseError(q, target));
    for (int joint = SY; joint <= WR; ++joint) q[joint] += increment[joint - SY];
  }
  return q;
}

class WalkTest : public TavrikTest {
 protected:
  void SetUp() override {
    TavrikTest::SetUp();
    loadScenarioText("BEGIN_SHIPS\n" + truss() + armOnFixture(0) + "END_SHIPS\n");
    arm = object<tavrik::Tavrik>("Arm");
    run(0.02);
  }

  VESSEL& trussApi() { return *vessel("Truss")->object; }
  arm::GrappleFrame fixture(int index) {
    return arm::globalFrame(trussApi(), trussApi().GetAttachmentHandle(false, static_cast<DWORD>(index)));
  }
  arm::GrappleFrame grappleFrame(int end) { return arm::globalFrame(*arm, arm->lee[end]->payloadAttachment); }

  // The joint angles that put the active LEE on a fixture, from the
  // fixture's frame seen from the base LEE's tip in the shoulder frame.
  JointAngles anglesReaching(int index) {
    const arm::GrappleFrame target = fixture(index);
    const arm::GrappleFrame base = grappleFrame(arm->baseLee);
    const MATRIX3& R = armVessel().R;
    // The forward chain's up vector is the LEE's up reference turned over.
    const arm::EePose pose{arm::vesselToShoulder(tmul(R, target.pos - base.pos)),
                           arm::vesselToShoulder(tmul(R, -target.dir)), -arm::vesselToShoulder(tmul(R, target.rot))};
    // From an arch over the truss, both LEEs facing it.
    const JointAngles angles = anglesMeeting(JointAngles({0, 0, 60, 60, 60, 0, 180}), pose);
    EXPECT_LT(poseError(angles, pose).norm(), 1e-12) << "no pose meets fixture " << index;
    return angles;
  }

  void expectOnFixture(int end, int index) {
    const arm::GrappleFrame lee = grappleFrame(end);
    const arm::GrappleFrame point = fixture(index);
    EXPECT_TRUE(vectorNear(lee.pos, point.pos, 1e-9));
    EXPECT_TRUE(vectorNear(lee.dir, -point.dir, 1e-9));
    EXPECT_TRUE(vectorNear(lee.rot, point.rot, 1e-9));
  }

  void expectHangingBy(int end, int index) {
    ASSERT_NE(armVessel().parentLink(), nullptr);
    EXPECT_EQ(armVessel().parentLink(), arm->lee[end]->baseAttachment);
    EXPECT_EQ(armVessel().parentLink()->link, trussApi().GetAttachmentHandle(false, static_cast<DWORD>(index)));
    expectOnFixture(end, index);
  }

  static void expectSameVertices(const std::vector<VECTOR3>& actual, const std::vector<VECTOR3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_TRUE(vectorNear(actual[i], expected[i], 1e-9)) << "vertex " << i;
  }

  // Grapples the fixture under the active LEE, switches the base to it and
  // lets go of the old one, checking that the arm's mesh stays put.
  void stepOnto(int index) {
    oapiDebugString()[0] = '\0';
    ASSERT_TRUE(arm->pose.grappleInRange);
    ASSERT_EQ(arm->lee[arm->activeLee]->Grapple(), vessel("Truss"));
    const std::vector<VECTOR3> mesh = posedVertices(armVessel());
    ASSERT_FALSE(mesh.empty()) << "the arm mesh is part of the data root";
    const int newBase = arm->activeLee;
    ASSERT_TRUE(arm->switchBase());
    run(0.02);
    expectSameVertices(posedVertices(armVessel()), mesh);
    arm->lee[arm->activeLee]->Release();
    run(0.02);
    expectHangingBy(newBase, index);
    expectSameVertices(posedVertices(armVessel()), mesh);
    EXPECT_EQ(arm->lee[arm->activeLee]->targetAttachment, nullptr);
  }
};

}  // namespace

TEST_F(WalkTest, ArmWalksToTheNextFixtureAndBack) {
  const VECTOR3 trussPos = vessel("Truss")->pos;
  expectHangingBy(0, 0);
  const JointAngles out = anglesReaching(1);
  setJoints(out);
  run(0.02);
  expectOnFixture(1, 1);
  expectHangingBy(0, 0);

  stepOnto(1);
  EXPECT_EQ(arm->activeLee, 0);
  const auto log = test_support::logTexts(sim().log());
  const std::size_t grapples = static_cast<std::size_t>(std::count(log.begin(), log.end(), "Grappled base PDGF"));
  EXPECT_EQ(grapples, 1u);

  // Driven again from the new base: the arm moves, LEE2 stays on its fixture.
  const JointAngles back = arm->pose.jointAngle;
  const std::vector<VECTOR3> onFixture1 = posedVertices(armVessel());
  arm->keys.jointKeyCmd[SR] = 1;
  run(0.5);
  arm->keys.jointKeyCmd[SR] = 0;
  run(0.02);
  EXPECT_GT(arm->pose.jointAngle[SR], back[SR]);
  const std::vector<VECTOR3> driven = posedVertices(armVessel());
  double largestMove = 0;
  for (size_t i = 0; i < driven.size(); ++i) largestMove = std::max(largestMove, dist(driven[i], onFixture1[i]));
  EXPECT_GT(largestMove, 0.1);
  expectHangingBy(1, 1);

  // And back: the angles that met fixture 0 from the new base meet it again.
  setJoints(back);
  run(0.02);
  expectOnFixture(0, 0);
  stepOnto(0);
  EXPECT_EQ(arm->activeLee, 1);
  for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(arm->pose.jointAngle[joint], out[joint]);
  EXPECT_TRUE(vectorNear(vessel("Truss")->pos, trussPos, 0));
}

namespace {

// An example scenario of the data root, loaded and stepped once.
class ExampleScenarioTest : public TavrikTest {
 protected:
  void loadExample(const std::string& file) {
    std::ifstream in(test_support::dataRoot() + "/Scenarios/" + file);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty()) << file;
    loadScenarioText(text.str());
    arm = object<tavrik::Tavrik>("Arm");
    run(0.02);
  }
  void expectBasedOn(DWORD fixture) {
    ASSERT_NE(armVessel().parentLink(), nullptr);
    EXPECT_EQ(armVessel().parentLink(), arm->lee[0]->baseAttachment);
    EXPECT_EQ(arm->lee[0]->targetAttachment, vessel("Truss")->object->GetAttachmentHandle(false, fixture));
    EXPECT_TRUE(arm->lee[0]->isGrappledToBase);
    EXPECT_EQ(arm->lee[1]->targetAttachment, nullptr);
    EXPECT_EQ(vessel("Cargo")->parent(), nullptr);
  }
};

}  // namespace

TEST_F(ExampleScenarioTest, TheWalkStartsOnTheFirstFixture) {
  loadExample("TavrikWalk.scn");
  expectBasedOn(0);
}

TEST_F(ExampleScenarioTest, TheStationArmStandsOnTheMiddleFixture) {
  loadExample("TavrikStation.scn");
  expectBasedOn(1);
}
