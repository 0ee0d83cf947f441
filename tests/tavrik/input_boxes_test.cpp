// The station arm's input boxes: typed joint targets, one joint's target and
// the joint-sequence code, as the operator types them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operator_keys.h"

using namespace tavrik;

namespace {

class InputBoxes : public OperatorTest {
 protected:
  void SetUp() override {
    OperatorTest::SetUp();
    loadArm();
    // A target of 5 marks a joint the typed text did not change.
    for (int joint = 0; joint < JointAngles::count; ++joint) arm->sets.jointTarget[joint] = 5;
  }
  std::vector<double> targets() {
    std::vector<double> values;
    for (int joint = 0; joint < JointAngles::count; ++joint) values.push_back(arm->sets.jointTarget[joint]);
    return values;
  }
};

TEST_F(InputBoxes, JointTargetsAreReadUpToTheFirstFieldThatIsNoNumber) {
  struct Case {
    std::string text;
    std::vector<double> targets;
  };
  const std::string overlong(5000, '9');  // the box takes its first 127 digits
  // Reading stops at the first bad field, so in "10 x 30" the 30 reaches no joint, and a comma
  // ends the reading just as a letter does. Numbers past the seventh are ignored. The words nan
  // and inf count as no number, although the C library's parser would accept them. The 127 nines
  // round to the double 1e127.
  const Case cases[] = {
      {"10 20 30", {10, 20, 30, 5, 5, 5, 5}},
      {"  -1.5\t2e1 +3", {-1.5, 20, 3, 5, 5, 5, 5}},
      {"1 2 3 4 5 6 7 8 9", {1, 2, 3, 4, 5, 6, 7}},
      {"400 -1000", {400, -1000, 5, 5, 5, 5, 5}},  // unclamped: such a target never completes
      {"10 x 30", {10, 5, 5, 5, 5, 5, 5}},
      {"10,20", {10, 5, 5, 5, 5, 5, 5}},
      {"", {5, 5, 5, 5, 5, 5, 5}},
      {"abc", {5, 5, 5, 5, 5, 5, 5}},
      {"10 nan 30", {10, 5, 5, 5, 5, 5, 5}},
      {"inf", {5, 5, 5, 5, 5, 5, 5}},
      {"1e400 20", {5, 5, 5, 5, 5, 5, 5}},  // beyond any double
      {overlong, {1e127, 5, 5, 5, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    for (int joint = 0; joint < JointAngles::count; ++joint) arm->sets.jointTarget[joint] = 5;
    arm->openJointTargetsBox();
    type(c.text);
    EXPECT_EQ(targets(), c.targets) << '"' << c.text.substr(0, 40) << '"';
    EXPECT_FALSE(sim().ops().inputBox) << "the box always closes";
  }
}

// Far more than the simulator's box lets anyone type (127 characters), given
// to the box's callback: the reader's own bounds hold whatever it is given.
TEST_F(InputBoxes, ManyNumbersOfAnyLengthAreReadSafely) {
  std::string text;
  // 2000 numbers of 23 characters each make 46000 characters, of which only the first seven
  // numbers have a joint to go to.
  for (int i = 0; i < 2000; ++i) text += "12345678901234567890.5 ";
  arm->openJointTargetsBox();
  ASSERT_TRUE(sim().ops().inputBox);
  // Copied before the call, because handling the text closes the box that holds the callback and
  // its context.
  const host::InputBox box = *sim().ops().inputBox;
  std::vector<char> typed(text.begin(), text.end());
  typed.push_back('\0');
  box.callback(nullptr, typed.data(), box.context);
  EXPECT_EQ(arm->sets.jointTarget[WR], 12345678901234567890.5);
}

TEST_F(InputBoxes, OneJointTargetNeedsAJointNumberAndAValue) {
  struct Case {
    std::string text;
    int joint;      // changed joint code, or -1 for none
    double target;  // its new target
  };
  // Unlike the box for all joints, this one clamps to 270 degrees either way, so 300 becomes 270.
  // "4.5" reads as joint 4 followed by the value .5. A joint number outside 1 to 7, or too large
  // for an int, changes nothing.
  const Case cases[] = {
      {"4 300", EP, 270}, {"1 -12.5", SR, -12.5}, {"7 -300", WR, -270},      {"4.5", EP, 0.5},
      {"3", -1, 0},       {"8 10", -1, 0},        {"0 10", -1, 0},           {"x 10", -1, 0},
      {"4 y", -1, 0},     {"4 nan", -1, 0},       {"99999999999 10", -1, 0}, {"-4 10", -1, 0},
  };
  for (const Case& c : cases) {
    for (int joint = 0; joint < JointAngles::count; ++joint) arm->sets.jointTarget[joint] = 5;
    arm->openSingleJointBox();
    ASSERT_TRUE(sim().ops().inputBox);
    EXPECT_EQ(sim().ops().inputBox->title, "Joint (1-7) and Value (degrees)");
    EXPECT_EQ(sim().ops().inputBox->width, 20);
    type(c.text);
    for (int joint = 0; joint < JointAngles::count; ++joint)
      EXPECT_EQ(arm->sets.jointTarget[joint], joint == c.joint ? c.target : 5.0)
          << '"' << c.text << "\" joint " << joint;
    EXPECT_FALSE(sim().ops().inputBox);
  }
}

TEST_F(InputBoxes, TheSequenceCodeGivesOneStepPerDigit) {
  struct Case {
    std::string text;
    std::array<int, 7> steps;
  };
  // The text is read as a number and its digits fill the seven steps from the right, so "7" leaves
  // six zeros before it and " 12xyz" counts as 12.
  const Case cases[] = {
      {"1234567", {1, 2, 3, 4, 5, 6, 7}}, {"7", {0, 0, 0, 0, 0, 0, 7}}, {" 12xyz", {0, 0, 0, 0, 0, 1, 2}}};
  for (const Case& c : cases) {
    arm->beginJointSequenceEntry();
    type(c.text);
    EXPECT_EQ(arm->sequence.seqCode, c.steps) << c.text;
    EXPECT_TRUE(arm->sequence.seqRunning);
    // The sequence is still running here and would carry over into the next case.
    arm->abortJointSequence();
  }
  // Eleven digits are more than the seven steps can hold and exceed a 32-bit int.
  for (const std::string text : {"", "seq", "99999999999"}) {
    arm->beginJointSequenceEntry();
    type(text);
    EXPECT_FALSE(arm->sequence.seqRunning) << '"' << text << "\" starts nothing";
    EXPECT_FALSE(sim().ops().inputBox);
  }
}

}  // namespace
