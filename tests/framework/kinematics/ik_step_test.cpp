/*
 * Checks the pieces of an inverse kinematics step one by one: wrapping a joint angle near a
 * reference, judging whether a pose meets its target, turning the roll, solving for the joint
 * increments and wording a refusal. Much of it sits on boundaries, such as the last value accepted
 * and the first one refused, non-finite input, dependent columns and a short buffer. The tests are
 * independent of each other, but the error line cases at the end form one sequence.
 */
#include "ik_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "frame_math.h"
#include "ik_apply.h"
#include "vector_near.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The plain definition that wrapNear must match bit for bit. Both ends of the range are kept, so
// -180 near 0 stays -180. It takes one step per turn, so it suits only references within a
// moderate number of turns.
double loopedWrap(double angle, double reference) {
  while (reference - 180 > angle) angle += 360;
  while (angle > reference + 180) angle -= 360;
  return angle;
}

TEST(WrapNear, MatchesTheTurnLoopsWhereTheyFinishQuickly) {
  const double cases[][2] = {{-50, 260},   {50, 0},      {179.9, -179.9}, {-180, 0},  {180, 0}, {-170, 190},
                             {10, -260.5}, {0.3, 5000}, {-0.3, -360000}, {12.5, 1e5}};
  for (const auto& c : cases) {
    EXPECT_EQ(arm::wrapNear(c[0], c[1]), loopedWrap(c[0], c[1])) << c[0] << " near " << c[1];
  }
  // By hand: -50 lies below 260 - 180 = 80, and one turn brings it to 310, within 180 of 260.
  EXPECT_EQ(arm::wrapNear(-50, 260), 310);
}

// A scenario can hold any angle; the wrap must still end and land in reach.
TEST(WrapNear, EndsForFarOrNonFiniteReferences) {
  // At -1e300 the 180 is lost to rounding, so both bounds equal the reference and only the
  // reference itself passes. Stepping by 360 would never get there, since the steps too would be
  // lost in rounding.
  for (const double reference : {1e7, -3.3e9, 1e18, -1e300}) {
    const double wrapped = arm::wrapNear(37.25, reference);
    EXPECT_GE(wrapped, reference - 180) << reference;
    EXPECT_LE(wrapped, reference + 180) << reference;
  }
  // About 27,778 turns, still few enough for the loop to confirm the exact value.
  EXPECT_EQ(arm::wrapNear(37.25, 1e7), loopedWrap(37.25, 1e7));
  // No angle is near a non-finite reference, so the angle comes back as it was, whereas an
  // infinite angle yields NaN.
  EXPECT_EQ(arm::wrapNear(37.25, INF), 37.25);
  EXPECT_EQ(arm::wrapNear(37.25, -INF), 37.25);
  EXPECT_EQ(arm::wrapNear(37.25, NOT_A_NUMBER), 37.25);
  EXPECT_TRUE(std::isnan(arm::wrapNear(INF, 10)));
}

arm::EePose poseAt(const VECTOR3& pos, const VECTOR3& dir) { return {pos, dir, {0, 0, 1}}; }

// Both limits are inclusive.
TEST(CheckReach, AcceptsErrorsUpToTheLimits) {
  const VECTOR3 along{1, 0, 0};
  // The inclusive limit is tested only if the length comes out as exactly 0.01, so this is
  // asserted first.
  ASSERT_EQ(length(_V(0.01, 0, 0)), 0.01);
  EXPECT_EQ(arm::checkReach(poseAt({0, 0, 0}, along), poseAt({0.01, 0, 0}, along)).outcome, arm::IkOutcome::Solved);
  const arm::IkCheck beyond = arm::checkReach(poseAt({0, 0, 0}, along), poseAt({0.0100001, 0, 0}, along));
  EXPECT_EQ(beyond.outcome, arm::IkOutcome::PositionError);
  EXPECT_DOUBLE_EQ(beyond.error, 0.0100001);

  // The largest angle the direction check's arithmetic can call 0.1 deg or less.
  double cosine = std::cos(0.1 * RAD);
  while (std::acos(cosine) * DEG <= 0.1) cosine = std::nextafter(cosine, 0.0);
  const double firstOutside = cosine;
  const double lastInside = std::nextafter(cosine, 1.0);
  // A unit vector whose dot product with the x axis is exactly c, so the chosen cosine reaches the
  // check unrounded.
  const auto dirAt = [](double c) { return _V(c, std::sqrt(1 - c * c), 0); };
  EXPECT_EQ(arm::checkReach(poseAt({0, 0, 0}, dirAt(lastInside)), poseAt({0, 0, 0}, along)).outcome,
            arm::IkOutcome::Solved);
  const arm::IkCheck turned = arm::checkReach(poseAt({0, 0, 0}, dirAt(firstOutside)), poseAt({0, 0, 0}, along));
  EXPECT_EQ(turned.outcome, arm::IkOutcome::DirectionError);
  EXPECT_NEAR(turned.error, 0.1, 1e-9);
}

// Every ordered comparison with NaN is false, so a check that only asked whether the error exceeds
// its limit would let NaN through as solved.
TEST(CheckReach, FailsANonFiniteResult) {
  const arm::IkCheck check = arm::checkReach(poseAt({NOT_A_NUMBER, 0, 0}, {1, 0, 0}), poseAt({0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(check.outcome, arm::IkOutcome::PositionError);
  const arm::IkCheck turned = arm::checkReach(poseAt({0, 0, 0}, {NOT_A_NUMBER, 0, 0}), poseAt({0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(turned.outcome, arm::IkOutcome::DirectionError);
}

TEST(TurnRoll, TurnsUpOntoTheTargetAboutTheDirection) {
  arm::EePose pose{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  double roll = 0;
  // Right-handed about x, a quarter turn takes z to -y. The target's length of 2 has no effect,
  // and pose.up stays a unit vector.
  ASSERT_EQ(arm::turnRoll(pose, _V(0, -2, 0), 0, roll).outcome, arm::IkOutcome::Solved);
  EXPECT_NEAR(roll, 90, 1e-12);
  EXPECT_TRUE(vectorNear(pose.up, _V(0, -1, 0), 1e-15));
}

// An up vector along the pointing direction gives the clamped acos a finite
// roll; one with no direction at all cannot give any.
TEST(TurnRoll, NeedsATargetUpWithADirection) {
  arm::EePose pose{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  double roll = 0;
  EXPECT_EQ(arm::turnRoll(pose, _V(3, 0, 0), 0, roll).outcome, arm::IkOutcome::Solved);
  EXPECT_NEAR(std::fabs(roll), 90, 1e-12);
  for (const VECTOR3& targetUp : {_V(0, 0, 0), _V(NOT_A_NUMBER, 0, 1), _V(0, INF, 0)}) {
    // Both are set anew for each target, as the solved call above changed them. The odd value 12
    // shows that a refusal leaves roll unwritten.
    pose.up = {0, 0, 1};
    roll = 12;
    EXPECT_EQ(arm::turnRoll(pose, targetUp, 0, roll).outcome, arm::IkOutcome::UpUndefined);
    EXPECT_EQ(roll, 12);
    EXPECT_TRUE(vectorNear(pose.up, _V(0, 0, 1), 0));
  }
}

// Two equal columns: the decomposition drops one pivot and solves the rest.
TEST(LeastSquaresIncrement, TakesTheBasicSolutionOfARankDeficientJacobian) {
  arm::IkJacobian jacobian{};
  jacobian[0].pos = {1, 0, 0};
  jacobian[1].pos = {1, 0, 0};
  jacobian[2].pos = {0, 1, 0};
  jacobian[3].pos = {0, 0, 1};
  jacobian[4].dir = {0, 0, 1};
  const std::array<double, arm::IK_COLUMNS> dq = arm::leastSquaresIncrement(jacobian, {2, 3, 4}, {0, 0, 5});
  // Only the sum of the two equal columns is determined. A basic solution gives all of it to one
  // of them, 2 and 0, where the minimum-norm solution would give 1 and 1.
  EXPECT_NEAR(dq[0] + dq[1], 2, 1e-12);
  EXPECT_TRUE(dq[0] == 0 || dq[1] == 0);
  EXPECT_NEAR(dq[2], 3, 1e-12);
  EXPECT_NEAR(dq[3], 4, 1e-12);
  EXPECT_NEAR(dq[4], 5, 1e-12);
}

// Two columns that differ by a slant: up to 1e-11 of the largest pivot the
// slant is taken for rounding and its direction dropped; beyond, it is a
// direction, however costly.
TEST(LeastSquaresIncrement, DropsPivotsUpToTheRankThreshold) {
  struct Case {
    double slant;
    double dq0, dq1;
  };
  // With the slant kept, the y part needs dq1 = 1e-3 / 1e-10 = 1e7, and dq0 = 2 - 1e7 cancels its
  // x part. With it dropped, dq0 alone meets the x part and the 1e-3 in y stays unmet.
  for (const Case& c : {Case{1e-12, 2, 0}, Case{1e-11, 2, 0}, Case{1e-10, 2 - 1e7, 1e7}}) {
    arm::IkJacobian jacobian{};
    jacobian[0].pos = {1, 0, 0};
    jacobian[1].pos = {1, c.slant, 0};
    jacobian[2].pos = {0, 0, 1};
    jacobian[3].dir = {1, 0, 0};
    jacobian[4].dir = {0, 1, 0};
    const std::array<double, arm::IK_COLUMNS> dq = arm::leastSquaresIncrement(jacobian, {2, 1e-3, 0}, {0, 0, 0});
    EXPECT_NEAR(dq[0], c.dq0, 1e-6) << c.slant;
    EXPECT_NEAR(dq[1], c.dq1, 1e-6) << c.slant;
  }
}

TEST(FormatIkError, WritesTheStatusLineTexts) {
  char line[256];
  ASSERT_TRUE(arm::formatIkError({arm::IkOutcome::PositionError, 1.25}, line, sizeof line));
  EXPECT_STREQ(line, "IK error - pos error 1.250000");
  ASSERT_TRUE(arm::formatIkError({arm::IkOutcome::DirectionError, 0.5}, line, sizeof line));
  EXPECT_STREQ(line, "IK error - dir error 0.500000 deg");
  ASSERT_TRUE(arm::formatIkError({arm::IkOutcome::UpUndefined, 0}, line, sizeof line));
  EXPECT_STREQ(line, "IK error - up vector undefined");
  // A solved check has no text: the function returns false and must leave the buffer as it was.
  std::strcpy(line, "kept");
  EXPECT_FALSE(arm::formatIkError({arm::IkOutcome::Solved, 0}, line, sizeof line));
  EXPECT_STREQ(line, "kept");
}

TEST(FormatIkError, StaysWithinTheBuffer) {
  char line[16];
  std::memset(line, 'x', sizeof line);
  // The size passed is 12, less than the array's 16, so bytes past the limit can be inspected.
  // Eleven characters and the terminator fit, and a cut text still counts as written.
  ASSERT_TRUE(arm::formatIkError({arm::IkOutcome::PositionError, 1e300}, line, 12));
  EXPECT_STREQ(line, "IK error - ");
  EXPECT_EQ(line[12], 'x');
}

}  // namespace

// Each write leaves the line as formatting the check would: the text kept
// from a previous write only where it is still the line's text and the check
// prints the same.
TEST(IkErrorLine, LeavesTheTextFormattingWouldWrite) {
  // The order of the rows matters, since a null lineBefore starts from the text the row above
  // left. Zero and negative zero compare equal yet print differently, so equal values alone do not
  // justify keeping the old text.
  const struct {
    const char* what;
    const char* lineBefore;  // null: as the previous write left it
    arm::IkCheck check;
    const char* expected;
  } writes[] = {
      {"first refusal", "", {arm::IkOutcome::PositionError, 1.25}, "IK error - pos error 1.250000"},
      {"the same again", nullptr, {arm::IkOutcome::PositionError, 1.25}, "IK error - pos error 1.250000"},
      {"another value", nullptr, {arm::IkOutcome::PositionError, 1.5}, "IK error - pos error 1.500000"},
      {"another kind, same value", nullptr, {arm::IkOutcome::DirectionError, 1.5}, "IK error - dir error 1.500000 deg"},
      {"the line overwritten meanwhile",
       "Unable to grapple: Angle error: 3.000000",
       {arm::IkOutcome::DirectionError, 1.5},
       "IK error - dir error 1.500000 deg"},
      {"zero", nullptr, {arm::IkOutcome::DirectionError, 0.0}, "IK error - dir error 0.000000 deg"},
      {"negative zero", nullptr, {arm::IkOutcome::DirectionError, -0.0}, "IK error - dir error -0.000000 deg"},
      {"up undefined", nullptr, {arm::IkOutcome::UpUndefined, 0}, "IK error - up vector undefined"},
      {"cleared meanwhile", "", {arm::IkOutcome::UpUndefined, 0}, "IK error - up vector undefined"},
  };
  // One writer serves all rows, because what it keeps from one write to the next is what is being
  // tested.
  arm::IkErrorLine writer;
  char line[arm::STATUS_LINE_SIZE] = "";
  for (const auto& w : writes) {
    if (w.lineBefore) std::strcpy(line, w.lineBefore);
    writer.write(w.check, line);
    EXPECT_STREQ(line, w.expected) << w.what;
  }
}
