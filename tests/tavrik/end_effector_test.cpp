// End-effector driving: operator inputs to a displaced target pose, the
// inverse-kinematics step, and the readouts.
#include <gtest/gtest.h>

#include <string>

#include "frame_math.h"
#include "simulation.h"
#include "tavrik/kinematics.h"
#include "tavrik_fixture.h"

using namespace tavrik;

namespace {

// A bent pose, away from the straight arm's singularity, where the EE frame's
// axes differ from the shoulder frame's.
const JointAngles BENT{{0, 20, 30, -70, 40, 15, 10}};

constexpr double SPEED = 2;
constexpr double STEP = 0.02;    // s
constexpr double TICK = 0.05;    // s, one dialog timer tick
constexpr double RATE = 0.1048;  // m/s per unit of speed

class EndEffectorTest : public TavrikTest {
 protected:
  // Loads the arm, bends it and lets the post-step compute its pose.
  void loadBentArm() {
    loadArm();
    setJoints(BENT);
    arm->settings.armSpeed = SPEED;
    sim().step(STEP);
    sim().statusLine().clear();
  }
  std::string status() { return sim().statusLine().text(); }
  void commandDialogTranslation(const VECTOR3& command, double tick) {
    arm->dialog.dlgTrans = command;
    arm->dialog.dlgTransPending = true;
    arm->dialog.dialogDt = tick;
  }
};

// The EE frame's y axis.
VECTOR3 side(const tavrik::Tavrik& a) { return crossp(a.pose.eeUp, a.pose.eeDir); }

// Full level on a linear attitude group. The simulator takes the operator's
// input after the pre-steps, so the frame run here does not move the arm:
// the next frame's pre-step is the first to read the level.
void fireThrusterGroup(host::Simulation& sim, THGROUP_TYPE group) {
  HostVessel& arm = *sim.findVessel("Arm");
  arm.attitudeMode = 2;
  arm.operatorLevels[group] = 1;
  sim.step(STEP);
}

struct TranslationCase {
  const char* name;
  int refFrame;
  void (*command)(tavrik::Tavrik&, host::Simulation&);
  VECTOR3 (*direction)(const tavrik::Tavrik&);  // unit direction of the move, shoulder frame
  double duration;                      // s
};

const TranslationCase TRANSLATION_CASES[] = {
    {"dialog_plusX_shoulder_frame", 1,
     [](tavrik::Tavrik& a, host::Simulation&) {
       a.dialog.dlgTrans = {1, 0, 0}, a.dialog.dlgTransPending = true, a.dialog.dialogDt = TICK;
     },
     [](const tavrik::Tavrik&) {
       return VECTOR3{1, 0, 0};
     },
     TICK},
    {"dialog_plusX_ee_frame", 0,
     [](tavrik::Tavrik& a, host::Simulation&) {
       a.dialog.dlgTrans = {1, 0, 0}, a.dialog.dlgTransPending = true, a.dialog.dialogDt = TICK;
     },
     [](const tavrik::Tavrik& a) { return a.pose.eeDir; }, TICK},
    {"dialog_minusY_ee_frame", 0,
     [](tavrik::Tavrik& a, host::Simulation&) {
       a.dialog.dlgTrans = {0, -1, 0}, a.dialog.dlgTransPending = true, a.dialog.dialogDt = TICK;
     },
     [](const tavrik::Tavrik& a) { return -side(a); }, TICK},
    {"up_key_rotational_mode_shoulder_frame", 1,
     [](tavrik::Tavrik& a, host::Simulation& sim) {
       sim.findVessel("Arm")->attitudeMode = 1, a.keys.keyTrans = {0, 0, 1};
     },
     [](const tavrik::Tavrik&) {
       return VECTOR3{0, 0, 1};
     },
     STEP},
    {"up_key_rotational_mode_ee_frame", 0,
     [](tavrik::Tavrik& a, host::Simulation& sim) {
       sim.findVessel("Arm")->attitudeMode = 1, a.keys.keyTrans = {0, 0, 1};
     },
     [](const tavrik::Tavrik& a) { return a.pose.eeUp; }, STEP},
    {"forward_thruster_linear_mode_shoulder_frame", 1,
     [](tavrik::Tavrik&, host::Simulation& sim) { fireThrusterGroup(sim, THGROUP_ATT_FORWARD); },
     [](const tavrik::Tavrik&) {
       return VECTOR3{1, 0, 0};
     },
     STEP},
    {"up_thruster_linear_mode_ee_frame_moves_against_eeUp", 0,
     [](tavrik::Tavrik&, host::Simulation& sim) { fireThrusterGroup(sim, THGROUP_ATT_UP); },
     [](const tavrik::Tavrik& a) { return -a.pose.eeUp; }, STEP},
};

class TranslationTest : public EndEffectorTest, public ::testing::WithParamInterface<TranslationCase> {};

}  // namespace

TEST_P(TranslationTest, MovesTheTipAlongTheCommandedAxis) {
  const TranslationCase& c = GetParam();
  loadBentArm();
  arm->settings.refFrame = c.refFrame;
  const VECTOR3 startPos = arm->pose.eePos;
  const VECTOR3 startDir = arm->pose.eeDir;
  const VECTOR3 expectedMove = c.direction(*arm) * (RATE * SPEED * c.duration);
  c.command(*arm, sim());
  sim().step(STEP);
  EXPECT_EQ(status(), "");
  EXPECT_TRUE(vectorNear(arm->pose.eePos - startPos, expectedMove, 1e-5));
  EXPECT_TRUE(vectorNear(arm->pose.eeDir, startDir, 1e-5));
  EXPECT_EQ(arm->pose.jointAngle[SR], 0.0) << "the solver holds SR";
  EXPECT_FALSE(arm->dialog.dlgTransPending);
  EXPECT_TRUE(vectorNear(arm->dialog.dlgTrans, {0, 0, 0}, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, TranslationTest, ::testing::ValuesIn(TRANSLATION_CASES),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(EndEffectorTest, RotationsTurnAboutTheReferenceFramesAxes) {
  const double angle = SPEED * TICK * RAD;
  // Yaw about the shoulder's z axis.
  loadBentArm();
  arm->settings.refFrame = 1;
  VECTOR3 expected = mul(arm::rotationZ(angle), arm->pose.eeDir);
  arm->dialog.dlgRot = {0, 1, 0};
  arm->dialog.dlgRotPending = true;
  arm->dialog.dialogDt = TICK;
  sim().step(STEP);
  EXPECT_EQ(status(), "");
  EXPECT_TRUE(vectorNear(arm->pose.eeDir, expected, 1e-6));
  EXPECT_FALSE(arm->dialog.dlgRotPending);

  // Pitch about the end effector's own y axis: x turns away from z.
  arm->settings.refFrame = 0;
  expected = arm->pose.eeDir * std::cos(angle) - arm->pose.eeUp * std::sin(angle);
  arm->dialog.dlgRot = {1, 0, 0};
  arm->dialog.dlgRotPending = true;
  sim().step(STEP);
  EXPECT_EQ(status(), "");
  EXPECT_TRUE(vectorNear(arm->pose.eeDir, expected, 1e-6));
}

TEST_F(EndEffectorTest, TheSolverIsCalledOnlyForACommandBeyondTheDeadBand) {
  loadBentArm();
  // A pose the joints do not have: any solver step toward it would fail.
  arm->pose.eePos += VECTOR3{1, 0, 0};
  const JointAngles before = arm->pose.jointAngle;

  sim().step(STEP);
  EXPECT_EQ(status(), "") << "no input";

  commandDialogTranslation({1, 0, 0}, 5e-5 / (RATE * SPEED));
  sim().step(STEP);
  EXPECT_EQ(status(), "") << "5e-5 m lies within the dead band";
  EXPECT_FALSE(arm->dialog.dlgTransPending);

  commandDialogTranslation({1, 0, 0}, 2e-4 / (RATE * SPEED));
  sim().step(STEP);
  EXPECT_EQ(status().rfind("IK error - pos error ", 0), 0u) << status();
  for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(arm->pose.jointAngle[joint], before[joint]);
}

TEST_F(EndEffectorTest, ARefusedStepMovesNothingAndTheNextStepTriesAgain) {
  loadBentArm();
  arm->settings.refFrame = 1;
  const VECTOR3 startPos = arm->pose.eePos;
  const JointAngles before = arm->pose.jointAngle;
  commandDialogTranslation({1, 0, 0}, 100);  // 21 m in one step
  sim().step(STEP);
  EXPECT_EQ(status().rfind("IK error - pos error ", 0), 0u) << status();
  EXPECT_TRUE(vectorNear(arm->pose.eePos, startPos, 0));
  for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(arm->pose.jointAngle[joint], before[joint]);

  commandDialogTranslation({1, 0, 0}, TICK);
  sim().step(STEP);
  EXPECT_TRUE(vectorNear(arm->pose.eePos - startPos, {RATE * SPEED * TICK, 0, 0}, 1e-5));
}

TEST_F(EndEffectorTest, ReadoutsInInchesAlongTheReferenceFrame) {
  loadArm();
  sim().step(STEP);
  arm->pose.poseDirty = true;
  sim().step(STEP);
  // The straight arm: the EE frame's axes are the shoulder frame's.
  EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, {677.5590551181102, -65.15748031496062, 0}, 1e-9));
  EXPECT_TRUE(vectorNear(arm->pose.eeAttDisplay, {0, 0, 0}, 1e-12));

  setJoints(BENT);
  sim().step(STEP);
  for (int refFrame : {1, 0}) {
    arm->settings.refFrame = refFrame;
    arm->pose.poseDirty = true;
    sim().step(STEP);
    const VECTOR3 inches = arm::metresToInches(arm->pose.eePos);
    if (refFrame == 1) {
      EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, inches, 0));
    } else {
      // Turned by the EE frame: columns eeDir, eeUp x eeDir, eeUp.
      const VECTOR3 y = side(*arm);
      const MATRIX3 frame{arm->pose.eeDir.x, y.x,          arm->pose.eeUp.x, arm->pose.eeDir.y, y.y,
                          arm->pose.eeUp.y,  arm->pose.eeDir.z, y.z,         arm->pose.eeUp.z};
      EXPECT_TRUE(vectorNear(arm->pose.eePosDisplay, mul(frame, inches), 1e-9));
      EXPECT_TRUE(vectorNear(arm->pose.eeAttDisplay, arm::pitchYawRoll(frame) * DEG, 1e-9));
    }
  }
}

TEST_F(EndEffectorTest, YawReadoutChangesSignWithLee2TheBase) {
  loadBentArm();
  arm->pose.poseDirty = true;
  sim().step(STEP);
  const VECTOR3 fromLee1 = arm->pose.eeAttDisplay;
  ASSERT_GT(std::fabs(fromLee1.y), 1.0);
  arm->activeLee = 0;
  arm->baseLee = 1;
  arm->pose.poseDirty = true;  // the mesh has not moved
  sim().step(STEP);
  EXPECT_TRUE(vectorNear(arm->pose.eeAttDisplay, {fromLee1.x, -fromLee1.y, fromLee1.z}, 0));
}
