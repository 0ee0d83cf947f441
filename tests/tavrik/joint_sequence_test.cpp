// Joint sequences: the "ARM SEQ" box, the split of the typed code, and the
// frame-by-frame run of the steps.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "joint_sequence.h"
#include "ostrel/joint_angles.h"
#include "tavrik/joint_angles.h"
#include "tavrik_fixture.h"

using namespace tavrik;

namespace {

// Types codes into the sequence box, advances the simulation in half-second frames and checks
// joint angles and sequence state after chosen frames. enterSequence opens the box, which also
// fixes the targets the run will use, then hands the text to the box's callback, which starts the
// run or refuses the text. From then on the frames drive the arm, and seqIndex, seqStepDone and
// seqCode show how far it is. Targets therefore have to be set before enterSequence. The first two
// tests need no arm and call the split and the single step directly.
class JointSequenceTest : public TavrikTest {
 protected:
  // Loads the arm; every frame of these tests is half a second long.
  void SetUp() override {
    TavrikTest::SetUp();
    loadArm();
  }

  // Presses "Joint Sequence" and types `text` into the box it opens.
  void enterSequence(const std::string& text) {
    arm->beginJointSequenceEntry();
    // A failed ASSERT leaves only this helper; the calling test goes on without a sequence.
    ASSERT_TRUE(sim().ops().inputBox);
    const host::InputBox box = *sim().ops().inputBox;
    EXPECT_EQ(box.title, "ARM SEQ");
    EXPECT_EQ(box.width, 20);
    // The callback takes a writable, zero-terminated buffer, so the text is copied first.
    std::vector<char> typed(text.begin(), text.end());
    typed.push_back('\0');
    EXPECT_TRUE(box.callback(nullptr, typed.data(), box.context)) << "the box always closes";
    // Removes the used box, so that on the next call the check above proves a new one was opened.
    sim().ops().inputBox.reset();
  }

  void frame() { sim().step(STEP); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  // At the starting arm speed of 1 a frame moves a joint by 0.5. Halves are exact in binary, so
  // such angles can be compared with EXPECT_EQ.
  static constexpr double STEP = 0.5;  // s
};

using Codes = std::array<int, 7>;

}  // namespace

TEST(SequenceCodeSplit, DigitsMostSignificantFirst) {
  // Digits are split off from the low end and the first step keeps whatever is left: 12345678
  // gives up 8, 7, 6, 5, 4 and 3 and leaves 12. A negative code yields negative digits.
  const struct {
    int code;
    Codes steps;
  } cases[] = {
      {1234567, {1, 2, 3, 4, 5, 6, 7}}, {7654321, {7, 6, 5, 4, 3, 2, 1}},
      {8, {0, 0, 0, 0, 0, 0, 8}},       {12, {0, 0, 0, 0, 0, 1, 2}},
      {0, {0, 0, 0, 0, 0, 0, 0}},       {12345678, {12, 3, 4, 5, 6, 7, 8}},
      {-12, {0, 0, 0, 0, 0, -1, -2}},   {2147483647, {2147, 4, 8, 3, 6, 4, 7}},
  };
  for (const auto& c : cases) EXPECT_EQ(arm::splitSequenceCode<7>(c.code), c.steps) << c.code;
  // The module arm's six steps.
  EXPECT_EQ(arm::splitSequenceCode<6>(123456), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(arm::splitSequenceCode<6>(1234567), (std::array<int, 6>{12, 3, 4, 5, 6, 7}));
}

// The module arm's six joints: codes 1 to 6 move one joint, 7 all of them.
TEST(SequenceStepOfSixJoints, SevenMovesAllJointsAndEightWaits) {
  using Angles = ostrel::JointAngles;
  Angles angles;
  const Angles targets({1, 1, 1, 1, 1, -1});
  int calls = 0;
  // Accepts any angle, without a joint limit, and writes to the same angles the step is given, so
  // each call below continues from the previous one.
  const auto setJoint = [&](int joint, double angle) {
    ++calls;
    angles[joint] = angle;
    return true;
  };
  const arm::SequenceStepOutcome waiting = arm::workOnSequenceStep(8, angles, targets, 1.0, setJoint);
  EXPECT_FALSE(waiting.done);
  EXPECT_EQ(calls, 0);
  const arm::SequenceStepOutcome one = arm::workOnSequenceStep(6, angles, targets, 0.25, setJoint);
  EXPECT_FALSE(one.done);
  EXPECT_EQ(angles[ostrel::WR], -0.25);
  EXPECT_EQ(angles[ostrel::SY], 0.0);
  // WR has 0.75 left from -0.25 to -1, less than the 1.0 allowed, so it lands on its target
  // without overshooting.
  const arm::SequenceStepOutcome all = arm::workOnSequenceStep(7, angles, targets, 1.0, setJoint);
  EXPECT_FALSE(all.done) << "done only in the frame that finds every joint there";
  for (int joint = 0; joint < Angles::count; ++joint) EXPECT_EQ(angles[joint], targets[joint]);
  EXPECT_TRUE(arm::workOnSequenceStep(7, angles, targets, 1.0, setJoint).done);
}

TEST_F(JointSequenceTest, TheBoxStartsASequenceOnlyForAnInteger) {
  // Leading blanks and text after the number are accepted; a text without digits or a value
  // outside int is refused. "  8" starts with step 0 because its digit belongs to the seventh
  // step.
  const struct {
    std::string text;
    bool starts;
    int firstStep;
  } cases[] = {
      {"1234567", true, 1},
      {"  8", true, 0},
      {"7000000 junk", true, 7},
      {"abc", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"99999999999", false, 0},
      {"-99999999999", false, 0},
      {std::string(5000, '9'), false, 0},
  };
  for (const auto& c : cases) {
    // The cases share one arm, so a code accepted earlier would otherwise still be there when a
    // later text is refused.
    arm->sequence.seqRunning = false;
    arm->sequence.seqCode = {};
    enterSequence(c.text);
    EXPECT_EQ(arm->sequence.seqRunning, c.starts) << c.text.substr(0, 20);
    EXPECT_EQ(arm->sequence.seqCode[0], c.firstStep) << c.text.substr(0, 20);
  }
}

TEST_F(JointSequenceTest, SingleJointStepMovesAtArmSpeedAndCompletesOnArrival) {
  setJoints(JointAngles({10, 0, 0, 0, 0, 0, 0}));
  // Joints are numbered from 1 here, as in the typed digits, while jointAngle[SR] is indexed from
  // 0.
  arm->setJointTarget(1, 12);
  enterSequence("1000000");
  EXPECT_EQ(arm->sequence.seqIndex, 0);
  EXPECT_FALSE(arm->sequence.seqStepDone);
  for (double expected : {10.5, 11.0, 11.5}) {
    frame();
    EXPECT_EQ(arm->pose.jointAngle[SR], expected);
    EXPECT_FALSE(arm->sequence.seqStepDone);
  }
  frame();
  EXPECT_EQ(arm->pose.jointAngle[SR], 12.0);
  EXPECT_TRUE(arm->sequence.seqStepDone) << "completes in the frame that reaches the target";
  EXPECT_EQ(arm->sequence.seqCode[0], 1);
  frame();
  EXPECT_EQ(arm->sequence.seqCode[0], 0) << "a finished step is cleared";
  EXPECT_EQ(arm->sequence.seqIndex, 1) << "the next frame takes up the next step";
  EXPECT_TRUE(arm->sequence.seqRunning);
}

TEST_F(JointSequenceTest, StepsRunInTheTypedOrder) {
  arm->setJointTarget(1, 1);  // SR
  arm->setJointTarget(7, 1);  // WR
  enterSequence("7000001");
  frames(2);
  EXPECT_EQ(arm->pose.jointAngle[WR], 1.0);
  EXPECT_EQ(arm->pose.jointAngle[SR], 0.0) << "SR waits for its step";
  frames(5);  // the bookkeeping frame and five empty steps
  EXPECT_EQ(arm->pose.jointAngle[SR], 0.0);
  // The first of these two frames moves on to the seventh step and already turns SR by 0.5; the
  // second brings it to 1.
  frames(2);
  EXPECT_EQ(arm->pose.jointAngle[SR], 1.0);
  frame();
  EXPECT_FALSE(arm->sequence.seqRunning) << "the frame after the seventh step ends the sequence";
}

TEST_F(JointSequenceTest, AllJointsOnTargetFinishAfterSixEmptyFrames) {
  enterSequence("8");
  // The first frame works on step 0 without advancing, so six frames end at index 5, not 6.
  frames(6);
  EXPECT_EQ(arm->sequence.seqIndex, 5);
  EXPECT_TRUE(arm->sequence.seqRunning);
  frame();
  EXPECT_EQ(arm->sequence.seqIndex, 6);
  EXPECT_TRUE(arm->sequence.seqStepDone) << "the all-joints step finds every joint on target at once";
  frame();
  EXPECT_FALSE(arm->sequence.seqRunning);
  EXPECT_EQ(arm->sequence.seqCode, Codes{});
}

TEST_F(JointSequenceTest, AllJointsMoveTogetherAndCompleteOneFrameAfterArriving) {
  const JointAngles targets({1, -1, 0.5, 0, 0, 0, 1.5});
  arm->sets.jointTarget = targets;
  enterSequence("8000000");
  frame();
  EXPECT_EQ(arm->pose.jointAngle[SR], 0.5);
  EXPECT_EQ(arm->pose.jointAngle[SY], -0.5);
  EXPECT_EQ(arm->pose.jointAngle[SP], 0.5);
  EXPECT_EQ(arm->pose.jointAngle[WR], 0.5);
  frames(2);  // WR reaches 1.5 last
  for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(arm->pose.jointAngle[joint], targets[joint]);
  EXPECT_FALSE(arm->sequence.seqStepDone);
  frame();
  EXPECT_TRUE(arm->sequence.seqStepDone);
}

TEST_F(JointSequenceTest, TargetChangedAfterEntryDoesNotAffectTheSequence) {
  arm->setJointTarget(2, 1);  // SY
  arm->beginJointSequenceEntry();
  // The targets were copied when the box opened, so the run still goes to 1 while the arm's own
  // setting keeps -40.
  arm->setJointTarget(2, -40);
  arm->startJointSequence(2000000);
  frames(3);
  EXPECT_EQ(arm->pose.jointAngle[SY], 1.0);
  EXPECT_EQ(arm->sets.jointTarget[SY], -40.0);
}

TEST_F(JointSequenceTest, UnreachableStepsWaitUntilAbortedOrReplaced) {
  // SR accepts 270 but nothing beyond. From 260.25, nineteen moves of 0.5 reach 269.75 and the
  // next, 270.25, is refused. From 269.8 the remaining 0.3 is less than one move, so 270.1 itself
  // is tried and refused. A refused move leaves the joint in place and the step unfinished.
  const struct {
    std::string what;
    double start;
    double target;
    int code;
    double stopsAt;
  } cases[] = {
      {"target beyond the limit", 260.25, 300, 1000000, 269.75},
      {"target beyond the limit within one rate", 269.8, 270.1, 1000000, 269.8},
      {"all joints toward a target beyond the limit", 268, 271, 8000000, 270},
      {"code above the all-joints code", 0, 1, 9000000, 0},
      {"negative code", 0, 1, -1000000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(arm->setJoint(SR, c.start));
    arm->setAllJointTargets({c.target});
    enterSequence(std::to_string(c.code));
    frames(40);
    EXPECT_TRUE(arm->sequence.seqRunning);
    EXPECT_EQ(arm->sequence.seqIndex, 0);
    EXPECT_EQ(arm->pose.jointAngle[SR], c.stopsAt);
    arm->abortJointSequence();
    EXPECT_FALSE(arm->sequence.seqRunning);
    frame();
    EXPECT_EQ(arm->pose.jointAngle[SR], c.stopsAt) << "the arm stops where it is";
  }
  // A new code replaces a waiting sequence from its first step.
  arm->setAllJointTargets({300});
  enterSequence("1000000");
  frames(3);
  arm->setAllJointTargets({250});
  enterSequence("1");
  EXPECT_EQ(arm->sequence.seqIndex, 0);
  EXPECT_EQ(arm->sequence.seqCode[6], 1);
}

TEST_F(JointSequenceTest, ASpeedChangeActsAtOnce) {
  arm->setJointTarget(4, 20);  // EP
  enterSequence("4000000");
  frame();
  EXPECT_EQ(arm->pose.jointAngle[EP], 0.5);
  // The speed is read in each frame, not kept from the start: 10 for half a second adds 5 to the
  // 0.5 already made.
  arm->settings.armSpeed = 10;
  frame();
  EXPECT_EQ(arm->pose.jointAngle[EP], 5.5);
}

TEST_F(JointSequenceTest, TheSequenceMovesTheArmWhileTheBoomsAreFolded) {
  arm->fold.foldState = {AnimState::CLOSED, 0.0};
  arm->setJointTarget(3, 1);  // SP
  enterSequence("3000000");
  frames(2);
  EXPECT_EQ(arm->pose.jointAngle[SP], 1.0);
}
