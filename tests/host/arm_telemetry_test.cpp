// The arm's telemetry line as the host reads it: the documented order, and a
// clear refusal of an answer that is not that line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "arm_telemetry.h"

namespace {

TEST(ArmTelemetry, ReadsTheFiguresInTheirOrder) {
  // Read in order: 2 joints, angles 10 and -20, targets 11 and -21, three numbers of position,
  // three of attitude, frame 1, then 2 LEEs with the values 2 and 0.
  const host::ArmTelemetry figures = host::parseTelemetry("2 10 -20 11 -21 1.5 2.5 3.5 4 5 6 1 2 2 0");
  EXPECT_EQ(figures.angles, (std::vector<double>{10, -20}));
  EXPECT_EQ(figures.targets, (std::vector<double>{11, -21}));
  // The line carries no rates; the parser still gives one zero per joint.
  EXPECT_EQ(figures.rates, (std::vector<double>{0, 0}));
  EXPECT_EQ(figures.eePosition, (std::array<double, 3>{1.5, 2.5, 3.5}));
  EXPECT_EQ(figures.eeAttitude, (std::array<double, 3>{4, 5, 6}));
  EXPECT_EQ(figures.referenceFrame, 1);
  EXPECT_EQ(figures.lees, (std::vector<int>{2, 0}));
}

TEST(ArmTelemetry, RefusesAnAnswerThatIsNotTheLine) {
  // Each answer breaks at one place, and the error must name the figure there. With one joint, the
  // last 0 of the sixth answer is the frame, so the LEE count is lacking; in the seventh, 1 counts
  // the LEE value 0 and the 7 is left over.
  const struct {
    const char* answer;
    const char* error;
  } cases[] = {
      {"", "the telemetry answer lacks joint count"},
      {"1.5 0 0", "the telemetry answer's joint count is not a count"},
      {"100000", "the telemetry answer's joint count is not a count"},
      {"1 10", "the telemetry answer lacks joint target"},
      {"1 10 x", "the telemetry answer's joint target \"x\" is not a number"},
      {"1 10 11 1 2 3 4 5 6 0", "the telemetry answer lacks LEE count"},
      {"1 10 11 1 2 3 4 5 6 0 1 0 7", "the telemetry answer has more numbers than it counts"},
      {"1 nan 11 1 2 3 4 5 6 0 0", "the telemetry answer's joint angle \"nan\" is not a number"},
  };
  for (const auto& c : cases) {
    try {
      host::parseTelemetry(c.answer);
      // Records the failure without leaving the loop, so the remaining answers are still tried.
      ADD_FAILURE() << c.answer << ": taken";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.error) << c.answer;
    }
  }
}

}  // namespace
